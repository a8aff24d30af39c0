// What the page input keeps between the messages of one stroke beyond the page's own fields: the
// page the last press was on, the move-repeat timer of move mode and the finger slide's screen.
#pragma once

#include <ce/display_kit.h>
#include <windows.h>

class Page;

struct PageInputState {
  // Only the pressed page tracks user-mode strokes; set by a press, cleared at the stylus lift.
  Page* pressedPage = nullptr;
  // Move mode by touch: the timer runs while the stylus rests in an edge zone.
  bool moveRepeatRunning = false;
  POINT lastPoint{0, 0};
  // The finger slide: the screen as it was when the slide began, and the rows that move.
  PixelSurfacePtr slideCapture;
  RECT pageArea{};
};

PageInputState& GetPageInputState();

// Input thresholds, in pixels at 96 DPI unless said otherwise.
inline constexpr int kSlideStart96 = 5;
inline constexpr DWORD kGestureTimeMs = 1000;
inline constexpr int kSlideFrames = 20;
inline constexpr int kEdgeZone96 = 80;
inline constexpr UINT kMoveRepeatMs = 55;
inline constexpr int kNavigationMargin96 = 16;
inline constexpr int kSoftKeyBarHeight96 = 52;

int ScaleX(int length);
int ScaleY(int length);
