// Composition of top-level surfaces into the screen image, in z-order, only where damaged.
#pragma once

#include <span>

#include "gwes/paint/region.h"
#include "gwes/screen/surface.h"

namespace ce::gwes {

struct Layer {
  RECT rect;  // screen coordinates
  const Surface* surface;
};

// Layers are topmost first. Each damaged pixel takes the topmost layer covering it; damage that no
// layer covers is filled with `background`.
void ComposeScreen(Surface& screen, Region damage, std::span<const Layer> layers,
                   std::uint16_t background);

}  // namespace ce::gwes
