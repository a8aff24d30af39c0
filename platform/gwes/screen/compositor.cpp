/*
 * Works from the topmost layer down, copying each layer's share of the damage and then taking its
 * rectangle out, so no pixel is written twice and the background fills only what is left.
 */
#include "gwes/screen/compositor.h"

namespace ce::gwes {

void ComposeScreen(Surface& screen, Region damage, std::span<const Layer> layers,
                   std::uint16_t background) {
  damage.Intersect(screen.Bounds());
  for (const Layer& layer : layers) {
    if (damage.Empty()) return;
    Region mine(layer.rect);
    mine.Intersect(damage);
    if (mine.Empty()) continue;
    for (const pixman_box32_t& box : mine.Boxes()) {
      // A surface counts pixels from its layer's corner: with the layer at left 100, a box
      // starting at 110 is read from column 10.
      const RECT source = OffsetRectBy(RECT{box.x1, box.y1, box.x2, box.y2}, -layer.rect.left,
                                       -layer.rect.top);
      screen.CopyFrom(*layer.surface, source, POINT{box.x1, box.y1});
    }
    damage.Subtract(layer.rect);
  }
  for (const pixman_box32_t& box : damage.Boxes())
    screen.Fill(RECT{box.x1, box.y1, box.x2, box.y2}, background);
}

}  // namespace ce::gwes
