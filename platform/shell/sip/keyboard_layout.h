// The input panel's keyboard: four rows of keys on a grid of 20 half-key columns, as data.
#pragma once

#include <span>

#include "ce/window.h"

namespace ce::shell {

struct PanelKey {
  char16_t character;  // what the key types: a letter, ' ', '\b' or '\r'
  const char16_t* label;
  int row;
  int column;  // in half keys
  int width;   // in half keys
};

inline constexpr int kKeyboardRows = 4;
inline constexpr int kKeyboardColumns = 20;
// The panel's height at 96 DPI, scaled like every other bar.
inline constexpr int kInputPanelHeightAt96 = 80;

std::span<const PanelKey> KeyboardKeys();

// Where a key lies in a panel of the given size.
RECT KeyRect(const PanelKey& key, int width, int height);
// The key under a point of the panel; null between keys.
const PanelKey* KeyAt(int x, int y, int width, int height);

}  // namespace ce::shell
