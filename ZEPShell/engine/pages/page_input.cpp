// The stylus on the page shown: finding the item under it, the items' press, release, tap and
// capture calls, dragging in author mode and move mode by touching the screen edges.
#include <windows.h>

#include "engine/items/item.h"
#include "engine/pages/page.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/plugins/plugin_host.h"
#include "engine/settings/program_settings.h"
#include "engine/shell/shell_context.h"
#include "foundation/system/display.h"

namespace {

// The timer's id is the page's address. It is compared with the current page before it is used, so
// a tick for a page no longer shown does nothing. Each tick repeats the touch at the last point.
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
  // The timer was set with the page's address as id, so only the same page can stop it.
  if (const HWND window = GetMainWindow()) KillTimer(window, reinterpret_cast<UINT_PTR>(page));
}

}  // namespace

PageInputState& GetPageInputState() {
  static PageInputState state;
  return state;
}

// Scales a length given for 96 dpi; adding 48, half the divisor, rounds to nearest. At 120 dpi a
// length of 3 gives (360 + 48) / 96 = 4, where plain division would give 3.
int ScaleX(int length) { return (length * GetScreenMetrics().dpiX + 48) / 96; }
int ScaleY(int length) { return (length * GetScreenMetrics().dpiY + 48) / 96; }

Item* Page::HitTest(int x, int y) { return group_.HitTest(x, y); }

bool Page::OnStylusDown(int x, int y) {
  if (!itemMoveMode && !pluginMoveMode) return group_.Press(x, y);
  if (!itemMoveMode || !Settings().touchMove) return false;
  const int edge = ScaleX(kEdgeZone96);
  int direction;
  // The sides are tested before top and bottom, so a touch in a corner counts as left or right.
  // The numbers are cast to StepDirection in OnDpad and must match its values.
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
  // The timer calls back into this method, so the flag keeps a repeat from setting the timer
  // again.
  if (!state.moveRepeatRunning) {
    if (const HWND window = GetMainWindow()) {
      state.moveRepeatRunning = SetTimer(window, reinterpret_cast<UINT_PTR>(this), kMoveRepeatMs, MoveRepeatTimerProc) != 0;
    }
  }
  return true;
}

void Page::OnPress(int x, int y) {
  GetPageInputState().pressedPage = this;
  if (itemMoveMode) return;
  if (pluginMoveMode) {
    draggedPlugin = FindPluginAt(x, y);
    // Remembers where inside the plugin it was taken: a plugin at y 100 touched at y 110 gives 10,
    // and a later move to y 150 places it at 140.
    if (draggedPlugin) pluginGrab = POINT{x - draggedPlugin->placement.x, y - draggedPlugin->placement.y};
    return;
  }
  group_.BeginStroke(x, y);
}

void Page::OnGestureEnd(int x, int y) {
  if (itemMoveMode || pluginMoveMode) return;
  group_.ReleaseAll(x, y);
}

void Page::OnStylusMove(int x, int y) {
  // A running slide takes all moves until the stylus is lifted.
  if (sliding) {
    TrackStroke(x, y);
    return;
  }
  const bool author = AuthorModeOn();
  // Outside author mode, a pressed item that has not captured the stylus still gets its moves
  // through the group below.
  if (pluginMoveMode && (author || !group_.pressed || group_.captured)) {
    if (draggedPlugin) DragPlugin(x, y);
    return;
  }
  if (group_.Move(x, y, author, itemMoveMode, record.lockItems)) return;
  // Page strokes are tried only when the group did not take the move and the press began on this
  // page.
  if (GetPageInputState().pressedPage == this && TrackStroke(x, y)) group_.gestureRan = true;
}

void Page::OnStylusUp(int x, int y) {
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
  group_.pressed = false;
  if (pluginMoveMode) {
    if (draggedPlugin) {
      draggedPlugin = nullptr;
      // The new place is saved once, on release, not during the drag.
      SavePlugins();
    }
    return;
  }
  group_.EndStroke(x, y, AuthorModeOn());
}

// The plugin follows the stylus up and down, held where it was taken; it stays at the left edge.
void Page::DragPlugin(int x, int y) {
  // Both rectangles are needed: the old one to clear the plugin's former place, the new one to
  // draw it.
  const RECT before = draggedPlugin->Rect();
  draggedPlugin->MoveTo(x - pluginGrab.x, y - pluginGrab.y);
  const RECT after = draggedPlugin->Rect();
  if (const HWND window = GetMainWindow()) {
    InvalidateRect(window, &before, FALSE);
    InvalidateRect(window, &after, FALSE);
  }
}
