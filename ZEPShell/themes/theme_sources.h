// What the default themes hold: the pages with their buttons, the tab bar and the look, and per
// screen size the scale that keeps every picture crisp at the size it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include <windows.h>

// The glyph a button or a tab shows; the artwork draws each one.
enum class Glyph { kFolder, kSliders, kWindows, kPalette, kArrowRight, kArrowLeft, kHouse, kDots };

struct ButtonSource {
  std::u16string_view label;
  Glyph glyph;
  std::u16string_view script;  // one step: a command keyword and its argument
};

struct PageSource {
  std::u16string_view name;  // the page folder is "Page_" and this name
  Glyph tabGlyph;
  bool bigClock;  // the large clock of the first page, else a small one
  std::span<const ButtonSource> buttons;
};

// One default theme file: the size in its name and the scale of its artwork (1 at 240 pixels
// across the narrow side, 2 at 480).
struct ThemeScreen {
  int width;
  int height;
  int scale;
};

inline constexpr std::array<ButtonSource, 5> kHomeButtons = {{
    {u"Files", Glyph::kFolder, u"Launch:\\Windows\\fexplore.exe"},
    {u"Settings", Glyph::kSliders, u"Launch:\\Windows\\ctlpnl.exe"},
    {u"Tasks", Glyph::kWindows, u"TaskList"},
    {u"Themes", Glyph::kPalette, u"Launch:\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe"},
    {u"More", Glyph::kArrowRight, u"Page:Tools"},
}};

inline constexpr std::array<ButtonSource, 4> kToolsButtons = {{
    {u"Home", Glyph::kArrowLeft, u"Page:Home"},
    {u"Tasks", Glyph::kWindows, u"TaskList"},
    {u"Themes", Glyph::kPalette, u"Launch:\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe"},
    {u"Settings", Glyph::kSliders, u"Launch:\\Windows\\ctlpnl.exe"},
}};

// Page folders are listed in name order when their creation times tie: the names sort as shown.
inline constexpr std::array<PageSource, 2> kPages = {{
    {u"Home", Glyph::kHouse, true, kHomeButtons},
    {u"Tools", Glyph::kDots, false, kToolsButtons},
}};

inline constexpr std::array<ThemeScreen, 6> kThemeSizes = {{
    {240, 320, 1},
    {320, 240, 1},
    {240, 240, 1},
    {480, 640, 2},
    {640, 480, 2},
    {480, 480, 2},
}};

// The look: a calm slate gradient, tiles of one muted blue with white glyphs.
inline constexpr COLORREF kWallpaperTop = RGB(28, 40, 62);
inline constexpr COLORREF kWallpaperBottom = RGB(70, 104, 132);
inline constexpr COLORREF kTileColor = RGB(64, 120, 170);
inline constexpr COLORREF kGlyphColor = RGB(250, 250, 250);
inline constexpr COLORREF kTabBarColor = RGB(20, 28, 44);
inline constexpr COLORREF kTabHighlightColor = RGB(64, 120, 170);
inline constexpr std::u16string_view kLeftSoftKey = u"Files";
inline constexpr std::u16string_view kLeftSoftKeyScript = u"Launch:\\Windows\\fexplore.exe";
inline constexpr std::u16string_view kRightSoftKey = u"Next";
// The command only: the theme names its pages after it ("Next:Home|Tools").
inline constexpr std::u16string_view kRightSoftKeyCommand = u"Next:";

// Sizes at scale 1, in pixels.
inline constexpr int kTilePixels = 40;
inline constexpr int kTabIconPixels = 24;
inline constexpr int kTabBarPixels = 32;
inline constexpr int kButtonCellPixels = 48;
