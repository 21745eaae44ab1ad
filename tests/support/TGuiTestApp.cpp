#include "TGuiTestApp.h"
