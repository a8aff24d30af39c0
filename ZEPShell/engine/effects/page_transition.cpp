/*
 * Turns a stored id into a transition and runs the matching routine to its end. Ids are checked
 * first, so the switch sees only known values.
 */
#include "engine/effects/page_transition.h"

PageTransition PageTransitionFromId(std::int32_t id) {
  // The test relies on None and FlowRight staying the lowest and highest ids, with no gaps: -1 and
  // 9 both become SlideDown.
  if (id < static_cast<std::int32_t>(PageTransition::None) || id > static_cast<std::int32_t>(PageTransition::FlowRight)) {
    return PageTransition::SlideDown;
  }
  return static_cast<PageTransition>(id);
}

void PlayPageTransition(std::int32_t id, PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom) {
  switch (PageTransitionFromId(id)) {
    case PageTransition::None:
      return;
    case PageTransition::SlideLeft:
      return TransitionSlideHorizontal(oldPage, newPage, top, bottom, true);
    case PageTransition::SlideRight:
      return TransitionSlideHorizontal(oldPage, newPage, top, bottom, false);
    case PageTransition::SlideUp:
      return TransitionSlideVertical(oldPage, newPage, top, bottom, true);
    case PageTransition::SlideDown:
      return TransitionSlideVertical(oldPage, newPage, top, bottom, false);
    case PageTransition::Crossfade:
      // Takes a row count, not a bottom row: rows 20 to 300 give 280.
      return TransitionCrossfade(newPage, top, bottom - top);
    case PageTransition::Flip:
      return TransitionFlip(oldPage, newPage, top, bottom);
    case PageTransition::FlowLeft:
      return TransitionFlow(oldPage, newPage, top, bottom, true);
    case PageTransition::FlowRight:
      return TransitionFlow(oldPage, newPage, top, bottom, false);
  }
}
