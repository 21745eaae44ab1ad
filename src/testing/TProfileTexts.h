#pragma once

#include <QString>

// The count message of the profile page for m offered expressions.
QString ProfileCountText(int count);
