#pragma once

#include <QString>

// lVyrazuKVyuce of the teaching settings: how many expressions were chosen for teaching.
QString TeachingCountText(int count);
