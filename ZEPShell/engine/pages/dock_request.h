// What a dock request does to the named dock of the current page. The command line's records and
// the dock script commands carry the same numbers.
#pragma once

enum DockRequest : int {
  kDockShow = 1,
  kDockHide = 2,
  kDockToggle = 3,
};
