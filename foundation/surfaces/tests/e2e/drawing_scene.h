// Where the drawing probe puts each picture and text, shared by the probe and its tests. Window
// coordinates; the window's top-left corner is kWindowLeft, kWindowTop on the screen.
#pragma once

#include <windows.h>

namespace drawing_scene {

inline constexpr int kWindowLeft = 0;
inline constexpr int kWindowTop = 100;
inline constexpr int kWindowWidth = 480;
inline constexpr int kWindowHeight = 400;

inline constexpr COLORREF kBackground = RGB(0, 0, 255);

// A 4 × 4 bitmap file, red over green, drawn stretched to 32 × 32.
inline constexpr RECT kBitmap{10, 10, 42, 42};
// A 2 × 2 PNG with alpha (red 255, green 128 / blue 0, magenta 255), stretched to 32 × 32.
inline constexpr RECT kGlass{50, 10, 82, 42};
// A 16 × 16 targa of white at alpha 128.
inline constexpr RECT kHalfTarga{90, 10, 106, 26};
// A 2 × 1 targa without alpha, magenta then green, stretched to 32 × 16 with the colour key.
inline constexpr RECT kKeyedTarga{120, 10, 152, 26};
// A 16 × 16 icon of 32-bit green.
inline constexpr RECT kIcon{160, 10, 176, 26};
// "HHHH" in white of 10 points on a 96 DPI screen, plain; and the same with a black drop shadow.
inline constexpr RECT kText{10, 60, 470, 140};
inline constexpr RECT kShadowText{240, 60, 470, 140};
inline constexpr int kTextPoints = 10;
// Black to white, left to right, over 256 pixels.
inline constexpr RECT kGradient{10, 160, 266, 180};
// A bevel frame: outer and inner blues mirrored about the middle, gloss of 128 down to 32 white.
inline constexpr RECT kBevel{10, 200, 210, 260};
inline constexpr COLORREF kBevelOuter = RGB(0, 0, 96);
inline constexpr COLORREF kBevelInner = RGB(0, 0, 240);
inline constexpr COLORREF kGlossTop = RGB(128, 0, 0);
inline constexpr COLORREF kGlossBottom = RGB(32, 0, 0);

// The presented frame (screen coordinates): the background, then the targa and the keyed
// targa as alpha images of the display kit.
inline constexpr COLORREF kFrameBackground = RGB(0, 0, 255);
inline constexpr POINT kFrameHalf{100, 300};
inline constexpr POINT kFrameKeyed{200, 300};

}  // namespace drawing_scene
