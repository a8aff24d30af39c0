// System colours of a Windows Mobile device's default scheme, and a stock brush for each.
#include <array>

#include "gdi/pen_brush.h"

namespace {

// Indexed by COLOR_*.
constexpr std::array<COLORREF, COLOR_GRADIENTINACTIVECAPTION + 1> kColours = {
    0xC0C0C0,  // COLOR_SCROLLBAR
    0xFFFFFF,  // COLOR_BACKGROUND
    0x9C4A00,  // COLOR_ACTIVECAPTION
    0xFFFFFF,  // COLOR_INACTIVECAPTION
    0xFFFFFF,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x000000,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0xFFFFFF,  // COLOR_CAPTIONTEXT
    0xC0C0C0,  // COLOR_ACTIVEBORDER
    0xC0C0C0,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0x9C4A00,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xDEDBDE,  // COLOR_BTNFACE
    0x808080,  // COLOR_BTNSHADOW
    0x808080,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0x000000,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x000000,  // COLOR_3DDKSHADOW
    0xDEDBDE,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xE1FFFF,  // COLOR_INFOBK
    0xDEDBDE,  // COLOR_STATIC
    0x000000,  // COLOR_STATICTEXT
    0xDE9C5A,  // COLOR_GRADIENTACTIVECAPTION
    0xC0C0C0,  // COLOR_GRADIENTINACTIVECAPTION
};

}  // namespace

extern "C" {

DWORD GetSysColor(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kColours.size()) return 0;
  return kColours[static_cast<std::size_t>(index)];
}

HBRUSH GetSysColorBrush(int index) {
  static const auto* brushes = [] {
    auto* handles = new std::array<HBRUSH, kColours.size()>{};
    for (std::size_t i = 0; i < kColours.size(); ++i) {
      (*handles)[i] = static_cast<HBRUSH>(ce::gdi::InsertObject(std::make_shared<ce::gdi::Brush>(kColours[i]), true));
    }
    return handles;
  }();
  if (index < 0 || static_cast<std::size_t>(index) >= kColours.size()) return nullptr;
  return (*brushes)[static_cast<std::size_t>(index)];
}

}  // extern "C"
