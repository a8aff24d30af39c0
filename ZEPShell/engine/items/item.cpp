/*
 * Supplies the behaviour of a plain item: it has a rectangle, can be moved and copied, and ignores
 * input. Geometry goes through GetRect, and GetScreenRect turns that into the main-window area
 * that Invalidate hands to the host for repainting. The host comes from the owner when there is
 * one, so an item inside nested containers reaches the host its owner passes on.
 */
#include "engine/items/item.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/items/container.h"
#include "engine/items/grid_item.h"
#include "engine/items/item_host.h"
#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"
#include "foundation/drawing/saturated.h"

void Item::MoveTo(int x, int y) {
  // The size is read before rect is replaced, so a move never changes it.
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  rect = RECT{x, y, x + width, y + height};
}

const RECT* Item::GetRect() { return &rect; }

bool Item::HandlesHold(int, int) { return false; }

bool Item::CanMove() { return true; }

void Item::BeginDrag() { dragging = true; }

void Item::EndDrag() { dragging = false; }

void Item::GetPosition(POINT& out) {
  const RECT* r = GetRect();
  out = POINT{r->left, r->top};
}

bool Item::WantsCapture(int, int) { return false; }

void Item::BeginCapture(int, int) {}

void Item::OnCaptureMove(int, int) {}

void Item::EndCapture(int, int) {}

void Item::GetScreenRect(RECT& out) {
  RECT bounds{0, 0, 0, 0};
  const RECT* r = GetRect();
  // A grid's hosted item lies in its cell, which the grid alone places on the screen.
  RECT inCell{0, 0, 0, 0};
  // Here the rectangle is already in main-window coordinates, so bounds stays zero and no owner
  // offset is added. A grid without a cell for this item falls through to the ordinary owner
  // offset.
  if (auto* grid = dynamic_cast<GridItem*>(owner); grid && grid->GetChildRect(this, inCell)) {
    r = &inCell;
  } else if (owner) {
    owner->GetBounds(bounds);
  }
  const ScreenMetrics& screen = Host().Metrics();
  // In 64 bits: an owner's offset and the margin added to a far-out rect stay within a LONG.
  const std::int64_t dx = (5 * std::int64_t{screen.dpiX} + 48) / 96;
  // A margin of 5 units at 96 dpi, scaled and rounded to the nearest pixel by the added 48: 96 dpi
  // gives 5, 131 dpi gives 703 / 96 = 7 and 192 dpi gives 10.
  const std::int64_t dy = (5 * std::int64_t{screen.dpiY} + 48) / 96;
  using foundation::Saturated;
  out = RECT{Saturated(std::int64_t{r->left} + bounds.left - dx), Saturated(std::int64_t{r->top} + bounds.top - dy),
             Saturated(std::int64_t{r->right} + bounds.left + dx), Saturated(std::int64_t{r->bottom} + bounds.top + dy)};
}

// Through locals, so that a reader that runs out leaves the rest of the rect as it was.
void Item::Serialize(ISerializer* serializer) {
  std::int32_t left = rect.left;
  std::int32_t top = rect.top;
  std::int32_t right = rect.right;
  std::int32_t bottom = rect.bottom;
  SerializeCoordinate(*serializer, left);
  SerializeCoordinate(*serializer, top);
  SerializeCoordinate(*serializer, right);
  SerializeCoordinate(*serializer, bottom);
  // The order of the five values is the record's layout, so readers and writers depend on it.
  serializer->SerializeInt(zOrder);
  rect = RECT{left, top, right, bottom};
}

void Item::Unload() {}

void Item::Reload() {}

bool Item::CanCopy() { return true; }

void Item::OnTap(int, int) {}

void Item::OnHold(int, int) {}

void Item::Activate() {
  const RECT r = *GetRect();
  // Taps the centre, rounded toward the top-left: a span from 10 to 21 gives 15.
  OnTap(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

bool Item::AddMenuItems(HMENU, int, int) { return false; }

void Item::OnMenuCommand(int, int, int) {}

void Item::OnPress(int, int) {}

void Item::OnRelease(int, int) {}

void Item::SetVisible(bool value) {
  // An unchanged value causes no repaint.
  if (value == visible) return;
  visible = value;
  Invalidate();
}

bool Item::IsVisible() { return visible; }

std::u16string Item::GetDescription() { return {}; }

void Item::OnLoaded() {}

void Item::Invalidate() {
  RECT area;
  GetScreenRect(area);
  Host().InvalidateArea(area);
}

ItemHost& Item::Host() const { return owner ? owner->Host() : StandardItemHost(); }

std::function<void()> Item::OnUiThread(std::function<void()> work) {
  // The host is looked up now, while the item surely exists; the returned function uses only its
  // captures and may outlive the item.
  return [host = &Host(), life = std::weak_ptr<char>(life_), work = std::move(work)] {
    host->HandToUiThread([life, work] {
      // Tested when the work is about to run, not when it is queued, so work for an item destroyed
      // in between is dropped.
      if (life.lock()) work();
    });
  };
}
