// The highlight under the item selected in author mode or with the d-pad: a glossy rounded panel,
// three quarters opaque, a little larger than the item.
#pragma once

#include <windows.h>

class Item;
class Surface;

struct HighlightColors {
  COLORREF light;
  COLORREF dark;
};

// From the system's highlight colour: light channels 47 + 0.88 v (at most 255), dark v - 43 (at
// least 0).
HighlightColors HighlightColorsOf(COLORREF highlight);

// Draws the highlight of the item's screen rectangle onto the surface.
void DrawSelection(Surface* surface, Item& item);
