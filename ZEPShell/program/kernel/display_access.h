// The full-screen display object that the screen effects own: the kernel only asks that it exist
// and lets it go. The effects hand in their two operations; until they do, nothing is asked and a
// display counts as present.
#pragma once

#include <functional>

struct DisplayAccess {
  std::function<bool()> ensure;  // true when a display object exists afterwards
  std::function<void()> release;
};

void SetDisplayAccess(DisplayAccess access);
bool EnsureDisplayPresent();
void ReleaseDisplayObject();
