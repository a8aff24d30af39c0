// The page transitions: how the old page leaves the screen and the new one takes its place when
// the page manager changes pages. Each routine runs on the UI thread to its last frame, which it
// leaves on the screen; the caller repaints the main window afterwards.
//
// oldPage and newPage are the two pages' pictures, of screen size; they are never drawn into.
// Rows [top, bottom) move; the rows above and below stand still and show the old page (the task
// bar, the tab bar, docks at the edges).
#pragma once

#include <array>
#include <cstdint>

#include <ce/display_kit.h>

// The id that pages, the "Page:" command and the editors store.
enum class PageTransition : std::int32_t {
  None = 0,
  SlideLeft = 1,
  SlideRight = 2,
  SlideUp = 3,
  SlideDown = 4,
  Crossfade = 5,
  Flip = 6,
  FlowLeft = 7,
  FlowRight = 8,
};

struct PageTransitionChoice {
  const char16_t* name;
  PageTransition id;
};

// The choice lists' entries, in the order the lists show them.
inline constexpr std::array<PageTransitionChoice, 9> kPageTransitionChoices{{
    {u"Slide left", PageTransition::SlideLeft},
    {u"Slide right", PageTransition::SlideRight},
    {u"No animation", PageTransition::None},
    {u"Crossfade", PageTransition::Crossfade},
    {u"Flip", PageTransition::Flip},
    {u"Slide down", PageTransition::SlideDown},
    {u"Slide up", PageTransition::SlideUp},
    {u"Flow Left", PageTransition::FlowLeft},
    {u"Flow Right", PageTransition::FlowRight},
}};

// A stored id as the routine that plays it: any value outside the table slides down.
PageTransition PageTransitionFromId(std::int32_t id);

// Plays the transition stored as `id` (nothing for 0). The crossfade fades the rows
// [top, bottom) of the new page in over what the screen shows.
void PlayPageTransition(std::int32_t id, PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom);

// Leftward: the old page leaves to the left and the new one comes in from the right.
void TransitionSlideHorizontal(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool leftward);
// Upward: the old page leaves upward and the new one comes in from below.
void TransitionSlideVertical(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool upward);
// Fades `height` rows from `top` of the new page in over the screen; ends early, with its last
// frame, once the main window has lost the front. Also the main window's start-up fade-in.
void TransitionCrossfade(PixelSurface* newPage, int top, int height);
// The old page turns about its vertical centre line until edge-on, then the new page turns in.
void TransitionFlip(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom);
// The old page swings away into one side edge, then the new page swings in from the other.
void TransitionFlow(PixelSurface* oldPage, PixelSurface* newPage, int top, int bottom, bool leftward);
