// Dialog units: a quarter of the font's average character width across, an eighth of its height
// down.
#pragma once

#include "ce/gdi.h"

namespace ce::dialogs {

struct BaseUnits {
  int cx = 0;  // average character width in pixels
  int cy = 0;  // character height in pixels
};

BaseUnits UnitsOfFont(HFONT font);
RECT UnitsToPixels(const BaseUnits& base, const RECT& units);

}  // namespace ce::dialogs
