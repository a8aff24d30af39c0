/*
 * Finds, paints and routes the stylus to a container's children and the overlay items above them.
 * HitTest decides which item a point belongs to, and the stroke methods build on it: a stroke
 * becomes a drag, a capture or a tap, remembered in dragged, captured and pressedItem between
 * calls. Those are raw pointers into lists of owned items, so Forget has to run before an item is
 * destroyed. Painting goes through the lists forwards and hit testing backwards, so the item drawn
 * last is hit first.
 */
#include "engine/items/item_group.h"

#include <algorithm>
#include <cstdlib>

#include "engine/items/container.h"
#include "engine/items/image_item.h"
#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_host.h"
#include "foundation/surfaces/surface.h"

namespace {

// Stylus thresholds, in pixels at 96 DPI.
constexpr int kDragStart96 = 5;

// Right and bottom are outside, so a point on the border of two adjoining items hits just one of
// them.
bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Adding 48, half of 96, rounds to the nearest pixel: 5 at 144 DPI gives 768 / 96 = 8, and at 120
// DPI 648 / 96 = 6.
int Scale(int length, int dpi) { return (length * dpi + 48) / 96; }

}  // namespace

ItemGroup::ItemGroup(Container& owner) : owner_(owner) {}

ItemGroup::~ItemGroup() = default;

void ItemGroup::SetOverlay(ItemList* overlay, std::function<bool(const Item&)> hidden) {
  // Only the pointer is kept, so the list must outlive the group or be replaced here.
  overlay_ = overlay;
  overlayHidden_ = std::move(hidden);
}

bool ItemGroup::IsShown(const Item& item) const {
  return const_cast<Item&>(item).IsVisible() || (showNotifiers && ItemTypes().TraitsOf(item).shownWithNotifiers);
}

Item* ItemGroup::HitTest(int x, int y) const {
  const bool passing = imagesPassTaps && imagesPassTaps();
  const auto hits = [this, x, y, passing](Item& item, bool overlayItem) {
    if (!Contains(*item.GetRect(), x, y)) return false;
    // Tested before visibility, tap passing and the overlay filter, so a notifier is hit despite
    // all three while notifiers show.
    if (showNotifiers && ItemTypes().TraitsOf(item).shownWithNotifiers) return true;
    if (!item.IsVisible()) return false;
    if (passing) {
      if (const ImageItem* image = AsImage(&item); image && image->PassesTaps()) return false;
    }
    if (overlayItem && overlayHidden_ && overlayHidden_(item)) return false;
    return true;
  };
  if (overlay_) {
    for (auto it = overlay_->rbegin(); it != overlay_->rend(); ++it) {
      if (hits(**it, true)) return it->get();
    }
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (hits(**it, false)) return it->get();
  }
  return nullptr;
}

void ItemGroup::PaintList(Surface* surface, const ItemList& list, bool overlay) {
  const RECT clip = surface->rect;
  RECT bounds{};
  if (clipChildren) owner_.GetBounds(bounds);
  for (const auto& item : list) {
    if (item.get() == animating || !Meets(*item->GetRect(), clip)) continue;
    const bool shown = item->IsVisible() && !(overlay && item->hiddenOnThisPage);
    if (!shown && !(showNotifiers && ItemTypes().TraitsOf(*item).shownWithNotifiers)) continue;
    if (!clipChildren) {
      item->Draw(surface);
      continue;
    }
    const int saved = SaveDC(surface->dc);
    // The clip is set before the origin moves because its coordinates are logical: afterwards,
    // bounds starting at 20 would clip from 40. Saving and restoring around each child keeps one
    // child's clip and origin from reaching the next.
    IntersectClipRect(surface->dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    SetViewportOrgEx(surface->dc, bounds.left, bounds.top, nullptr);
    item->Draw(surface);
    RestoreDC(surface->dc, saved);
  }
}

void ItemGroup::Paint(Surface* surface, bool withOverlay) {
  if (!surface) return;
  PaintList(surface, children, false);
  if (withOverlay && overlay_) PaintList(surface, *overlay_, true);
}

bool ItemGroup::Press(int x, int y) {
  Item* hit = HitTest(x, y);
  if (!hit) return false;
  hit->OnPress(x, y);
  // OnPress reaches the hit item in any case; only types that capture at the press can take the
  // stroke here. The rest wait for Move to see enough travel.
  if (ItemTypes().TraitsOf(*hit).capture != StrokeCapture::kAfterDrag && hit->WantsCapture(x, y)) {
    captured = hit;
    hit->BeginCapture(x, y);
    // Passes on the press point at once, so the item responds even if the stylus never moves.
    hit->OnCaptureMove(x, y);
    return true;
  }
  return false;
}

void ItemGroup::BeginStroke(int x, int y) {
  Item* hit = HitTest(x, y);
  // Pressing another item repaints the selected one but keeps it selected; only a press on no item
  // clears the selection here.
  if (selected && hit && hit != selected) InvalidateScreenRect(selected);
  if (!hit) selected = nullptr;
  pressed = true;
  pressedItem = hit;
  pressPoint = POINT{x, y};
  pressTime = GetTickCount();
  gestureRan = false;
}

bool ItemGroup::Move(int x, int y, bool author, bool moveMode, bool locked) {
  const ScreenMetrics& screen = owner_.Host().Metrics();
  const int reachX = Scale(kDragStart96, screen.dpiX);
  const int reachY = Scale(kDragStart96, screen.dpiY);
  // Every path in this branch returns true, so in author mode, or while an item holds the capture,
  // the caller never gets the move back.
  if (author || !pressed || captured) {
    if (captured) {
      captured->OnCaptureMove(x, y);
      return true;
    }
    if (!dragged) {
      if (!pressed || moveMode || !author) return true;
      // The stroke must go beyond the reach on one axis: at 96 DPI a move of 5 pixels does not
      // start a drag, 6 does.
      if (std::abs(x - pressPoint.x) <= reachX && std::abs(y - pressPoint.y) <= reachY) return true;
      // Tests the press point, not the current one, so a quick stroke that has already left the
      // item still drags it.
      Item* hit = HitTest(pressPoint.x, pressPoint.y);
      if (!hit) return true;
      if (beforeDrag) beforeDrag();
      hit = dragTarget ? dragTarget(hit, pressPoint.x, pressPoint.y, locked) : (locked ? nullptr : hit);
      if (!hit || !hit->CanMove()) return true;
      // The offset keeps the grabbed spot under the stylus. An item at (40, 60) in a dock at (0,
      // 100) is at (40, 160) in the window; pressed at (50, 170) the offset is (10, 10), and a
      // move to (80, 200) calls MoveTo(70, 90), back in the dock's coordinates.
      const RECT r = RectInMainWindow(*hit);
      grabOffset = POINT{pressPoint.x - r.left, pressPoint.y - r.top};
      hit->BeginDrag();
      dragged = hit;
    }
    RECT bounds{};
    if (dragged->owner) dragged->owner->GetBounds(bounds);
    RECT before;
    // A selected item has a highlight outside its rect, so the larger screen rectangle is
    // repainted. The selection is dropped after this first step, and later steps use the plain
    // rect.
    if (dragged == selected) {
      dragged->GetScreenRect(before);
    } else {
      before = RectInMainWindow(*dragged);
    }
    dragged->MoveTo(x - grabOffset.x - bounds.left, y - grabOffset.y - bounds.top);
    RECT after;
    if (dragged == selected) {
      dragged->GetScreenRect(after);
    } else {
      after = RectInMainWindow(*dragged);
    }
    owner_.Host().InvalidateArea(before);
    owner_.Host().InvalidateArea(after);
    selected = nullptr;
    return true;
  }
  // Outside author mode the item under the press point may still take the stroke. Once captured is
  // set, later moves go to it through the branch above.
  Item* target = HitTest(pressPoint.x, pressPoint.y);
  if (target && target->WantsCapture(x, y) &&
      (std::abs(x - pressPoint.x) >= reachX || std::abs(y - pressPoint.y) > reachY ||
       ItemTypes().TraitsOf(*target).capture == StrokeCapture::kAtPressAndAnyMove)) {
    captured = target;
    target->BeginCapture(x, y);
    return true;
  }
  return false;
}

void ItemGroup::ReleaseAll(int x, int y) {
  // Every item is told, hit or not, so the one that got OnPress also gets its release when the
  // stylus has slid off it.
  for (auto& item : children) item->OnRelease(x, y);
  if (overlay_) {
    for (auto& item : *overlay_) item->OnRelease(x, y);
  }
}

void ItemGroup::EndStroke(int x, int y, bool author) {
  Item* const selectedBefore = selected;
  bool tap = false;
  // The order matters: a drag or a capture uses up the stroke, so neither also ends in a tap. A
  // tap needs the same item under the stylus at both ends.
  if (dragged) {
    dragged->EndDrag();
    // A pinned item or one without an owner is saved by this group's container; otherwise its own
    // owner saves it, which may be a dock inside the page when dragTarget chose a child.
    if (dragged->pinned || !dragged->owner) {
      owner_.SaveItem(dragged);
    } else {
      dragged->owner->SaveItem(dragged);
    }
    dragged = nullptr;
  } else if (captured) {
    captured->EndCapture(x, y);
    captured = nullptr;
  } else if (pressedItem && HitTest(x, y) == pressedItem) {
    tap = true;
  } else {
    pressedItem = nullptr;
  }
  if (selected != selectedBefore) {
    InvalidateScreenRect(selectedBefore);
    if (selected && !author) InvalidateScreenRect(selected);
  }
  // gestureRan suppresses the tap when a gesture has already answered this stroke.
  if (!tap || !pressedItem || gestureRan) return;
  Item* const tapped = pressedItem;
  owner_.Host().UpdateNow();
  tapped->OnTap(x, y);
  selected = nullptr;
  InvalidateScreenRect(tapped);
  pressedItem = nullptr;
}

void ItemGroup::Reset() {
  // Only the pointers are dropped: no EndDrag or EndCapture is called and nothing is saved.
  selected = nullptr;
  dragged = nullptr;
  captured = nullptr;
}

void ItemGroup::Forget(const Item* item) {
  // Compares addresses without touching the item, and leaves the lists as they are; removing it
  // from them is up to the caller.
  if (selected == item) selected = nullptr;
  if (dragged == item) dragged = nullptr;
  if (pressedItem == item) pressedItem = nullptr;
  if (captured == item) captured = nullptr;
  if (animating == item) animating = nullptr;
}

void ItemGroup::InvalidateScreenRect(Item* item) {
  // Null is accepted so that callers can pass an empty selection unchecked.
  if (!item) return;
  RECT area;
  item->GetScreenRect(area);
  owner_.Host().InvalidateArea(area);
}

RECT ItemGroup::RectInMainWindow(Item& item) const {
  RECT bounds{};
  // An item without an owner has zero bounds, so its rect is returned unshifted.
  if (item.owner) item.owner->GetBounds(bounds);
  const RECT& r = *item.GetRect();
  return RECT{r.left + bounds.left, r.top + bounds.top, r.right + bounds.left, r.bottom + bounds.top};
}
