/*
 * Holds the keys as a table of grid cells and converts between cells and pixels. KeyAt tests the
 * same rectangles that KeyRect gives for drawing, so both must be called with the same width and
 * height.
 */
#include "shell/sip/keyboard_layout.h"

#include <array>

namespace ce::shell {
namespace {

// After the character and label come the row, first column and width in columns. Letters are two
// columns wide, which lets the second row start half a key further in.
constexpr std::array kKeys{
    PanelKey{u'q', u"q", 0, 0, 2},   PanelKey{u'w', u"w", 0, 2, 2},   PanelKey{u'e', u"e", 0, 4, 2},
    PanelKey{u'r', u"r", 0, 6, 2},   PanelKey{u't', u"t", 0, 8, 2},   PanelKey{u'y', u"y", 0, 10, 2},
    PanelKey{u'u', u"u", 0, 12, 2},  PanelKey{u'i', u"i", 0, 14, 2},  PanelKey{u'o', u"o", 0, 16, 2},
    PanelKey{u'p', u"p", 0, 18, 2},  PanelKey{u'a', u"a", 1, 1, 2},   PanelKey{u's', u"s", 1, 3, 2},
    PanelKey{u'd', u"d", 1, 5, 2},   PanelKey{u'f', u"f", 1, 7, 2},   PanelKey{u'g', u"g", 1, 9, 2},
    PanelKey{u'h', u"h", 1, 11, 2},  PanelKey{u'j', u"j", 1, 13, 2},  PanelKey{u'k', u"k", 1, 15, 2},
    PanelKey{u'l', u"l", 1, 17, 2},  PanelKey{u'z', u"z", 2, 2, 2},   PanelKey{u'x', u"x", 2, 4, 2},
    PanelKey{u'c', u"c", 2, 6, 2},   PanelKey{u'v', u"v", 2, 8, 2},   PanelKey{u'b', u"b", 2, 10, 2},
    PanelKey{u'n', u"n", 2, 12, 2},  PanelKey{u'm', u"m", 2, 14, 2},  PanelKey{u'\b', u"<-", 2, 16, 4},
    PanelKey{u' ', u"space", 3, 4, 12}, PanelKey{u'\r', u"enter", 3, 16, 4},
};

}  // namespace

std::span<const PanelKey> KeyboardKeys() { return kKeys; }

RECT KeyRect(const PanelKey& key, int width, int height) {
  // Multiplying before dividing makes neighbours share an edge: q ends and w begins at 2 * width /
  // kKeyboardColumns, so rounding leaves no gap or overlap.
  return {key.column * width / kKeyboardColumns, key.row * height / kKeyboardRows,
          (key.column + key.width) * width / kKeyboardColumns, (key.row + 1) * height / kKeyboardRows};
}

const PanelKey* KeyAt(int x, int y, int width, int height) {
  for (const PanelKey& key : kKeys) {
    const RECT rect = KeyRect(key, width, height);
    // Right and bottom edges are excluded, so a point on a shared edge belongs to one key.
    if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom) return &key;
  }
  return nullptr;
}

}  // namespace ce::shell
