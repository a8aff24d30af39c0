/*
 * Shows a popup menu and its cascades and runs a message loop until something is chosen or the
 * menu goes away. levels_ holds the open menus, root first; the root window has the capture, so
 * OnPen works in screen points and LevelAt finds which menu was hit. Keys act on the deepest
 * level. Choose and Dismiss only set fields, and Run then closes the windows and returns the
 * command, which TrackPopupMenuEx returns or posts to the owner.
 */
#include "menus/menu_tracker.h"

#include <algorithm>
#include <string>

namespace ce::menus {
namespace {

// Tracking state is per thread: CancelCurrent ends a menu only on the thread that calls it.
thread_local MenuTracker* t_current = nullptr;
thread_local bool t_cancel = false;

bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Where a menu of `size` goes for a point and the alignment flags, kept on the screen.
POINT PlaceAtPoint(POINT at, SIZE size, UINT flags) {
  POINT origin = at;
  if (flags & TPM_RIGHTALIGN) origin.x -= size.cx;
  else if (flags & TPM_CENTERALIGN) origin.x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN) origin.y -= size.cy;
  else if (flags & TPM_VCENTERALIGN) origin.y -= size.cy / 2;
  // On a screen 240 wide, a left-aligned menu 100 wide at x 200 would end at 300, so it flips to
  // start at 100.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  // Off the right or bottom edge it flips to the other side of the point, as the platform does.
  if (origin.x + size.cx > width && at.x - size.cx >= 0) origin.x = at.x - size.cx;
  if (origin.y + size.cy > height && at.y - size.cy >= 0) origin.y = at.y - size.cy;
  // The inner max keeps the upper bound at 0 or more when the menu is larger than the screen, as
  // std::clamp needs.
  origin.x = std::clamp<LONG>(origin.x, 0, std::max<LONG>(0, width - size.cx));
  origin.y = std::clamp<LONG>(origin.y, 0, std::max<LONG>(0, height - size.cy));
  return origin;
}

// A cascade opens beside its item: to the right, or to the left when there is no room.
POINT PlaceBeside(const RECT& item, SIZE size) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  POINT origin{item.right, item.top};
  // A parent from 100 to 190 with a cascade 80 wide on a 240 screen would reach 270, so the
  // cascade starts at 20.
  if (origin.x + size.cx > width) origin.x = std::max<LONG>(0, item.left - size.cx);
  origin.y = std::clamp<LONG>(origin.y, 0, std::max<LONG>(0, height - size.cy));
  return origin;
}

}  // namespace

MenuTracker::MenuTracker(HWND owner, UINT flags) : owner_(owner), flags_(flags) {}

MenuTracker::~MenuTracker() { CloseFrom(0); }

void MenuTracker::CancelCurrent() {
  if (!t_current) return;
  t_cancel = true;
  // GetMessage may be waiting; the empty message wakes it so that Run sees t_cancel.
  PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0);
}

// Adds one level, or returns false with levels_ unchanged. The owner gets WM_INITMENUPOPUP before
// the items are copied, so changes it makes in reply appear in the menu.
bool MenuTracker::Open(HMENU menu, int index_in_parent, POINT at, const RECT* exclude, bool from_parent) {
  if (!(flags_ & TPM_NONOTIFY) && owner_)
    SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                MAKELPARAM(static_cast<WORD>(std::max(index_in_parent, 0)), FALSE));
  auto items = SnapshotMenu(menu);
  if (!items) return false;
  // On the heap, because the window is handed the address of its view, and that must not move when
  // levels_ grows.
  auto level = std::make_unique<Level>();
  level->view = LayoutMenu(menu, std::move(*items));
  POINT origin = from_parent ? at : PlaceAtPoint(at, level->view.size, flags_);
  if (!from_parent && exclude) {
    // Keep off the rectangle the caller asked to leave visible: below it, else above it.
    const RECT box{origin.x, origin.y, origin.x + level->view.size.cx, origin.y + level->view.size.cy};
    const bool overlaps = box.left < exclude->right && exclude->left < box.right && box.top < exclude->bottom &&
                          exclude->top < box.bottom;
    if (overlaps) {
      // With a screen 320 high and a menu 100 high, an overlapped band from 40 to 60 puts the menu
      // at 60; a band from 280 to 300 leaves no room below, so it goes to 180.
      if (exclude->bottom + level->view.size.cy <= GetSystemMetrics(SM_CYSCREEN)) origin.y = exclude->bottom;
      else origin.y = std::max<LONG>(0, exclude->top - level->view.size.cy);
    }
  }
  level->screen = RECT{origin.x, origin.y, origin.x + level->view.size.cx, origin.y + level->view.size.cy};
  level->window = CreateMenuWindow(level->view, origin, owner_);
  if (!level->window) return false;
  levels_.push_back(std::move(level));
  SetCapture(levels_.front()->window);
  return true;
}

void MenuTracker::CloseFrom(std::size_t depth) {
  while (levels_.size() > depth) {
    // The window goes first, since it still points at the view that pop_back frees.
    if (levels_.back()->window) DestroyWindow(levels_.back()->window);
    levels_.pop_back();
  }
  if (!levels_.empty()) SetCapture(levels_.front()->window);
}

void MenuTracker::SetHot(std::size_t depth, int row) {
  Level& level = *levels_[depth];
  if (level.view.hot == row) return;
  level.view.hot = row;
  InvalidateRect(level.window, nullptr, FALSE);
}

// Works on the deepest level, so OnPen closes deeper cascades and sets the hot row first. The
// popup is laid out here to learn its size for placing, and again in Open for the window.
void MenuTracker::OpenHotSubmenu(bool select_first) {
  const std::size_t depth = levels_.size() - 1;
  const Level& level = *levels_[depth];
  const int hot = level.view.hot;
  if (hot < 0) return;
  const MenuItem& item = level.view.items[static_cast<std::size_t>(hot)];
  if (!item.IsPopup() || !item.IsEnabled()) return;
  // The cascade's frame meets its parent's frame, level with the item.
  const RECT& item_row = level.view.rows[static_cast<std::size_t>(hot)];
  const RECT row{level.screen.left, item_row.top + level.screen.top, level.screen.right, item_row.bottom + level.screen.top};
  auto items = SnapshotMenu(item.popup);
  if (!items) return;
  const SIZE size = LayoutMenu(item.popup, std::move(*items)).size;
  if (!Open(item.popup, hot, PlaceBeside(row, size), nullptr, true)) return;
  // Open has pushed the cascade, so the step lights its first selectable row.
  if (select_first) StepHot(+1);
}

void MenuTracker::Choose(const MenuItem& item) {
  // Only the id is kept, since the item is freed with its level.
  chosen_ = item.id;
  done_ = true;
}

bool MenuTracker::LevelAt(POINT screen, std::size_t* depth, int* row) const {
  // Cascades can overlap their parents, so the newest is asked first.
  for (std::size_t i = levels_.size(); i-- > 0;) {
    const Level& level = *levels_[i];
    if (!Contains(level.screen, screen)) continue;
    *depth = i;
    *row = level.view.RowAt(POINT{screen.x - level.screen.left, screen.y - level.screen.top});
    return true;
  }
  return false;
}

void MenuTracker::OnPen(UINT msg, POINT screen) {
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) pen_down_ = true;
  // Moves count only after a press seen by this loop, so a pen still down from before the menu
  // opened lights nothing.
  if (msg == WM_MOUSEMOVE && !pen_down_) return;
  // A move that goes nowhere (one reported because a cascade appeared under a resting pen) is
  // not the pen sliding onto the row beneath it.
  if (msg == WM_MOUSEMOVE && screen.x == pen_at_.x && screen.y == pen_at_.y) return;
  if (msg != WM_LBUTTONUP) pen_at_ = screen;
  std::size_t depth = 0;
  int row = -1;
  if (!LevelAt(screen, &depth, &row)) {
    // A press outside every open menu ends the tracking; a drag outside changes nothing.
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) Dismiss();
    if (msg == WM_LBUTTONUP) pen_down_ = false;
    return;
  }
  const MenuItem* item = row >= 0 ? &levels_[depth]->view.items[static_cast<std::size_t>(row)] : nullptr;
  const bool selectable = item && item->IsSelectable();
  if (msg == WM_LBUTTONUP) {
    pen_down_ = false;
    // Only a row this stroke lit picks: a cascade that opened under the pen when it went down
    // on its parent row is not chosen from by the same tap's lift.
    if (selectable && !item->IsPopup() && levels_[depth]->view.hot == row) Choose(*item);
    return;
  }
  // Down or drag: the row under the pen lights up; a popup row opens its cascade.
  const bool cascade_open = levels_.size() > depth + 1 && levels_[depth]->view.hot == row;
  if (!cascade_open) CloseFrom(depth + 1);
  SetHot(depth, selectable ? row : -1);
  if (selectable && item->IsPopup() && !cascade_open) OpenHotSubmenu(false);
}

void MenuTracker::StepHot(int direction) {
  Level& level = *levels_.back();
  const int count = static_cast<int>(level.view.items.size());
  if (count == 0) return;
  int row = level.view.hot;
  for (int step = 0; step < count; ++step) {
    // With 4 rows, going up from row 0 gives (0 - 1 + 4) % 4 = 3. With nothing lit, it starts at
    // the first or last row. The loop runs count times, so it stops even when no row is
    // selectable.
    row = row < 0 ? (direction > 0 ? 0 : count - 1) : (row + direction + count) % count;
    if (level.view.items[static_cast<std::size_t>(row)].IsSelectable()) {
      SetHot(levels_.size() - 1, row);
      return;
    }
  }
}

void MenuTracker::OnKey(WPARAM key) {
  Level& level = *levels_.back();
  const int hot = level.view.hot;
  const MenuItem* item = hot >= 0 ? &level.view.items[static_cast<std::size_t>(hot)] : nullptr;
  switch (key) {
    case VK_DOWN: StepHot(+1); break;
    case VK_UP: StepHot(-1); break;
    case VK_RIGHT:
      if (item && item->IsPopup()) OpenHotSubmenu(true);
      break;
    case VK_LEFT:
      // The root stays open on Left; Escape there ends the tracking.
      if (levels_.size() > 1) CloseFrom(levels_.size() - 1);
      break;
    case VK_RETURN:
      if (item && item->IsPopup()) OpenHotSubmenu(true);
      else if (item && item->IsSelectable()) Choose(*item);
      break;
    case VK_ESCAPE:
      if (levels_.size() > 1) CloseFrom(levels_.size() - 1);
      else Dismiss();
      break;
    default: break;
  }
}

void MenuTracker::OnChar(WCHAR c) {
  // An item's mnemonic is the character after '&' in its text.
  Level& level = *levels_.back();
  // Both sides are lowered, so "&Open" answers to o and O; the first selectable match wins.
  const char16_t wanted = towlower(static_cast<char16_t>(c));
  for (std::size_t i = 0; i < level.view.items.size(); ++i) {
    const MenuItem& item = level.view.items[i];
    const auto amp = item.text.find(u'&');
    if (!item.IsSelectable() || amp == std::u16string::npos || amp + 1 >= item.text.size()) continue;
    if (towlower(item.text[amp + 1]) != wanted) continue;
    SetHot(levels_.size() - 1, static_cast<int>(i));
    if (item.IsPopup()) OpenHotSubmenu(true);
    else Choose(item);
    return;
  }
}

UINT MenuTracker::Run(HMENU menu, POINT at, const RECT* exclude) {
  // Remembered because a menu can be tracked from a handler that runs inside another menu's loop.
  MenuTracker* outer = t_current;
  t_current = this;
  t_cancel = false;
  if (!Open(menu, 0, at, exclude, false)) {
    t_current = outer;
    return 0;
  }
  MSG msg;
  while (!done_ && !t_cancel) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // the caller's loop still needs to see it
      break;
    }
    switch (msg.message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_LBUTTONUP:
      case WM_MOUSEMOVE: OnPen(msg.message, msg.pt); break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: OnKey(msg.wParam); break;
      case WM_CHAR: OnChar(static_cast<WCHAR>(msg.wParam)); break;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_SYSCHAR: break;
      default:
        TranslateMessage(&msg);
        DispatchMessage(&msg);
        break;
    }
    // A dispatched message may have destroyed the window, for instance along with its owner.
    if (levels_.empty() || !IsWindow(levels_.front()->window)) done_ = true;
  }
  // Released only while the root still has it, in case another window took the capture.
  if (!levels_.empty() && GetCapture() == levels_.front()->window) ReleaseCapture();
  CloseFrom(0);
  t_current = outer;
  t_cancel = false;
  return chosen_;
}

}  // namespace ce::menus

using namespace ce::menus;

extern "C" {

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  if (!SnapshotMenu(menu)) return FALSE;
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const RECT* exclude = params && params->cbSize >= sizeof(TPMPARAMS) ? &params->rcExclude : nullptr;
  MenuTracker tracker(owner, flags);
  const UINT chosen = tracker.Run(menu, POINT{x, y}, exclude);
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // Posted rather than sent, so the command's handler does not run inside this call.
  if (chosen && owner) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
  MenuTracker::CancelCurrent();
  return TRUE;
}

}  // extern "C"
