// The group's selection and the edits that act on it: the d-pad's steps among the items, move
// mode's nudges and its end, and the z-order and list moves of the item menu.
#include <algorithm>

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/items/item_group.h"

namespace {

// Further than any item's edge, so that the first item that way is nearer.
constexpr int kFarEdge = 1000;

ItemList::iterator Find(ItemList& list, const Item* item) {
  return std::find_if(list.begin(), list.end(),
                      [item](const std::unique_ptr<Item>& held) { return held.get() == item; });
}

bool OverlapsVertically(const RECT& a, const RECT& b) { return a.top <= b.bottom && b.top <= a.bottom; }
bool OverlapsHorizontally(const RECT& a, const RECT& b) { return a.left <= b.right && b.left <= a.right; }

// Whether `r` lies further in the direction than the bound `c` and nearer than the best edge
// `f`, overlapping `reference` across the direction; moves `f` to its edge when it does.
bool BetterCandidate(StepDirection direction, const RECT& r, const RECT& reference, int c, int& f) {
  switch (direction) {
    case StepDirection::kLeft:
      if (r.right < c && r.right > f && OverlapsVertically(r, reference)) return f = r.right, true;
      return false;
    case StepDirection::kRight:
      if (r.left > c && r.left < f && OverlapsVertically(r, reference)) return f = r.left, true;
      return false;
    case StepDirection::kUp:
      if (r.bottom < c && r.bottom > f && OverlapsHorizontally(r, reference)) return f = r.bottom, true;
      return false;
    case StepDirection::kDown:
      if (r.top > c && r.top < f && OverlapsHorizontally(r, reference)) return f = r.top, true;
      return false;
  }
  return false;
}

// The edge of `r` a step in the direction leaves from, pushed `margin` outward.
int StartEdge(StepDirection direction, const RECT& r, int margin) {
  switch (direction) {
    case StepDirection::kLeft:
      return r.left - margin;
    case StepDirection::kRight:
      return r.right + margin;
    case StepDirection::kUp:
      return r.top - margin;
    case StepDirection::kDown:
      return r.bottom + margin;
  }
  return 0;
}

StepDirection Opposite(StepDirection direction) {
  switch (direction) {
    case StepDirection::kLeft:
      return StepDirection::kRight;
    case StepDirection::kRight:
      return StepDirection::kLeft;
    case StepDirection::kUp:
      return StepDirection::kDown;
    case StepDirection::kDown:
      return StepDirection::kUp;
  }
  return direction;
}

}  // namespace

void ItemGroup::Select(Item* item) {
  if (selected) selected->Invalidate();
  selected = item;
  if (item) item->Invalidate();
}

StepBounds ItemGroup::SelectToward(StepDirection direction, const RECT& area, int margin, const RECT* from) {
  const bool forward = direction == StepDirection::kRight || direction == StepDirection::kDown;
  int f = forward ? kFarEdge : -kFarEdge;
  // With none selected the step starts just outside the opposite side of the area.
  const RECT* start = from ? from : selected ? selected->GetRect() : nullptr;
  const RECT reference = start ? *start : area;
  const int c = start ? StartEdge(direction, reference, 0) : StartEdge(Opposite(direction), reference, margin);
  Item* const before = selected;
  selected = nullptr;
  const auto consider = [&](Item& candidate) {
    if (!IsShown(candidate)) return;
    const RECT overlapWith = selected ? *selected->GetRect() : reference;
    if (BetterCandidate(direction, *candidate.GetRect(), overlapWith, c, f)) selected = &candidate;
  };
  for (const auto& item : children) consider(*item);
  if (overlay_) {
    for (const auto& item : *overlay_) {
      if (!overlayHidden_ || !overlayHidden_(*item)) consider(*item);
    }
  }
  if (selected != before) {
    InvalidateScreenRect(before);
    InvalidateScreenRect(selected);
  }
  return StepBounds{c, f};
}

void ItemGroup::NudgeSelected(int dx, int dy) {
  if (!selected) return;
  RECT before;
  selected->GetScreenRect(before);
  const RECT r = *selected->GetRect();
  selected->MoveTo(r.left + dx, r.top + dy);
  RECT after;
  selected->GetScreenRect(after);
  owner_.Host().InvalidateArea(before);
  owner_.Host().InvalidateArea(after);
}

void ItemGroup::EndMove() {
  if (Item* moved = selected) {
    if (moved->CanMove()) moved->EndDrag();
    if (moved->owner) moved->owner->SaveItem(moved);
  }
  selected = nullptr;
}

ItemList* ItemGroup::ListOf(const Item* item) {
  if (Find(children, item) != children.end()) return &children;
  if (overlay_ && Find(*overlay_, item) != overlay_->end()) return overlay_;
  return nullptr;
}

ItemList* ItemGroup::SendToBack(const Item* item) {
  ItemList* list = ListOf(item);
  if (!list) return nullptr;
  const auto found = Find(*list, item);
  std::rotate(list->begin(), found, found + 1);
  return list;
}

ItemList* ItemGroup::BringToFront(const Item* item) {
  ItemList* list = ListOf(item);
  if (!list) return nullptr;
  const auto found = Find(*list, item);
  std::rotate(found, found + 1, list->end());
  return list;
}

ItemList* ItemGroup::MoveAcross(const Item* item) {
  ItemList* from = ListOf(item);
  if (!from) return nullptr;
  ItemList* to = from == &children ? overlay_ : &children;
  if (!to) return nullptr;
  const auto found = Find(*from, item);
  to->push_back(std::move(*found));
  from->erase(found);
  return to;
}
