/*
 * Keeps one process-wide pair of callbacks; either may be empty, and setting a new pair replaces
 * both.
 */
#include "program/kernel/display_access.h"

#include <utility>

namespace {

DisplayAccess& Access() {
  static DisplayAccess access;
  return access;
}

}  // namespace

void SetDisplayAccess(DisplayAccess access) { Access() = std::move(access); }

bool EnsureDisplayPresent() { return Access().ensure ? Access().ensure() : true; }

void ReleaseDisplayObject() {
  if (Access().release) Access().release();
}
