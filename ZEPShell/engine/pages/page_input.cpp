// The stylus on the page shown: finding the item under it, the items' press, release, tap and
// capture calls, dragging in author mode and move mode by touching the screen edges.
#include <cstdlib>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"

namespace {

bool AuthorModeOn() {
  const PageManager* manager = PageManager::Instance();
  return manager && manager->authorMode;
}

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void InvalidateScreenRect(Item* item) {
  const HWND window = GetMainWindow();
  if (!item || !window) return;
  RECT area;
  item->GetScreenRect(area);
  InvalidateRect(window, &area, FALSE);
}

void InvalidateArea(const RECT& area) {
  if (const HWND window = GetMainWindow()) InvalidateRect(window, &area, FALSE);
}

RECT RectInMainWindow(Item& item) {
  RECT bounds{};
  if (item.owner) item.owner->GetBounds(bounds);
  const RECT& r = *item.GetRect();
  return RECT{r.left + bounds.left, r.top + bounds.top, r.right + bounds.left, r.bottom + bounds.top};
}

void CALLBACK MoveRepeatTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  const PageInputState& state = GetPageInputState();
  const PageManager* manager = PageManager::Instance();
  auto* page = reinterpret_cast<Page*>(id);
  if (manager && page == manager->GetCurrentPage()) page->OnStylusDown(state.lastPoint.x, state.lastPoint.y);
}

void StopMoveRepeat(Page* page) {
  PageInputState& state = GetPageInputState();
  if (!state.moveRepeatRunning) return;
  state.moveRepeatRunning = false;
  if (const HWND window = GetMainWindow()) KillTimer(window, reinterpret_cast<UINT_PTR>(page));
}

}  // namespace

PageInputState& GetPageInputState() {
  static PageInputState state;
  return state;
}

int ScaleX(int length) { return (length * GetScreenMetrics().dpiX + 48) / 96; }
int ScaleY(int length) { return (length * GetScreenMetrics().dpiY + 48) / 96; }

Item* Page::HitTest(int x, int y) {
  const auto hits = [this, x, y](Item& item, bool pinnedItem) {
    if (!Contains(*item.GetRect(), x, y)) return false;
    if (item.typeId == kNotify && showNotifiers) return true;
    if (!item.IsVisible()) return false;
    if (pinnedItem && IsPinnedHidden(item)) return false;
    return true;
  };
  const ItemList& pinned = PinnedItems();
  for (auto it = pinned.rbegin(); it != pinned.rend(); ++it) {
    if (hits(**it, true)) return it->get();
  }
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (hits(**it, false)) return it->get();
  }
  return nullptr;
}

bool Page::OnStylusDown(int x, int y) {
  if (!itemMoveMode && !pluginMoveMode) {
    Item* hit = HitTest(x, y);
    if (!hit) return false;
    hit->OnPress(x, y);
    if ((hit->typeId == kSlider || hit->typeId == kCalendarText) && hit->WantsCapture(x, y)) {
      capturedItem = hit;
      hit->BeginCapture(x, y);
      hit->OnCaptureMove(x, y);
      return true;
    }
    return false;
  }
  if (!itemMoveMode || !Settings().touchMove) return false;
  const int edge = ScaleX(kEdgeZone96);
  int direction;
  if (x < edge) {
    direction = 3;
  } else if (x >= GetScreenWidth() - edge) {
    direction = 2;
  } else if (y < edge) {
    direction = 0;
  } else if (y >= GetScreenHeight() - edge) {
    direction = 1;
  } else {
    return false;
  }
  OnDpad(direction);
  PageInputState& state = GetPageInputState();
  state.lastPoint = POINT{x, y};
  if (!state.moveRepeatRunning) {
    if (const HWND window = GetMainWindow()) {
      state.moveRepeatRunning = SetTimer(window, reinterpret_cast<UINT_PTR>(this), kMoveRepeatMs, MoveRepeatTimerProc) != 0;
    }
  }
  return true;
}

void Page::OnPress(int x, int y) {
  GetPageInputState().pressedPage = this;
  // Hosted plugins are what plugin move mode drags; the page hosts none.
  if (itemMoveMode || pluginMoveMode) return;
  Item* hit = HitTest(x, y);
  if (selectedItem && hit && hit != selectedItem) InvalidateScreenRect(selectedItem);
  if (!hit) selectedItem = nullptr;
  pressed = true;
  pressedItem = hit;
  pressPoint = POINT{x, y};
  pressTime = GetTickCount();
  gestureRan = false;
}

void Page::OnGestureEnd(int x, int y) {
  if (itemMoveMode || pluginMoveMode) return;
  for (auto& item : items) item->OnRelease(x, y);
  for (auto& item : PinnedItems()) item->OnRelease(x, y);
}

void Page::OnStylusMove(int x, int y) {
  if (sliding) {
    TrackStroke(x, y);
    return;
  }
  const bool author = AuthorModeOn();
  if (author || !pressed || capturedItem) {
    if (pluginMoveMode) return;
    if (capturedItem) {
      capturedItem->OnCaptureMove(x, y);
      return;
    }
    if (!draggedItem) {
      if (!pressed || itemMoveMode || !author) return;
      const int reach = ScaleX(kDragStart96);
      if (std::abs(x - pressPoint.x) <= reach && std::abs(y - pressPoint.y) <= ScaleY(kDragStart96)) return;
      Item* hit = HitTest(pressPoint.x, pressPoint.y);
      if (!hit) return;
      dockInEdit = nullptr;
      if (record.lockItems || !hit->CanMove()) return;
      const RECT r = RectInMainWindow(*hit);
      grabOffset = POINT{pressPoint.x - r.left, pressPoint.y - r.top};
      hit->BeginDrag();
      draggedItem = hit;
    }
    RECT bounds{};
    if (draggedItem->owner) draggedItem->owner->GetBounds(bounds);
    RECT before;
    if (draggedItem == selectedItem) {
      draggedItem->GetScreenRect(before);
    } else {
      before = RectInMainWindow(*draggedItem);
    }
    draggedItem->MoveTo(x - grabOffset.x - bounds.left, y - grabOffset.y - bounds.top);
    RECT after;
    if (draggedItem == selectedItem) {
      draggedItem->GetScreenRect(after);
    } else {
      after = RectInMainWindow(*draggedItem);
    }
    InvalidateArea(before);
    InvalidateArea(after);
    selectedItem = nullptr;
    return;
  }
  Item* target = HitTest(pressPoint.x, pressPoint.y);
  if (target && target->WantsCapture(x, y) &&
      (std::abs(x - pressPoint.x) >= ScaleX(kDragStart96) || std::abs(y - pressPoint.y) > ScaleY(kDragStart96) ||
       target->typeId == kSlider)) {
    capturedItem = target;
    target->BeginCapture(x, y);
    return;
  }
  if (GetPageInputState().pressedPage == this && TrackStroke(x, y)) gestureRan = true;
}

void Page::OnStylusUp(int x, int y) {
  Item* const selectedBefore = selectedItem;
  GetPageInputState().pressedPage = nullptr;
  if (itemMoveMode) {
    StopMoveRepeat(this);
    return;
  }
  if (sliding) {
    FinishSlide(x);
    sliding = false;
    return;
  }
  pressed = false;
  if (pluginMoveMode) return;
  bool tap = false;
  if (draggedItem) {
    draggedItem->EndDrag();
    if (draggedItem->pinned || !draggedItem->owner) {
      SaveItem(draggedItem);
    } else {
      draggedItem->owner->SaveItem(draggedItem);
    }
    draggedItem = nullptr;
  } else if (capturedItem) {
    capturedItem->EndCapture(x, y);
    capturedItem = nullptr;
  } else if (pressedItem && HitTest(x, y) == pressedItem) {
    tap = true;
  } else {
    pressedItem = nullptr;
  }
  if (selectedItem != selectedBefore) {
    InvalidateScreenRect(selectedBefore);
    if (selectedItem && !AuthorModeOn()) InvalidateScreenRect(selectedItem);
  }
  if (!tap || !pressedItem || gestureRan) return;
  Item* const tapped = pressedItem;
  if (const HWND window = GetMainWindow()) UpdateWindow(window);
  tapped->OnTap(x, y);
  selectedItem = nullptr;
  InvalidateScreenRect(tapped);
  pressedItem = nullptr;
}
