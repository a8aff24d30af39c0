// Pen and keys on a list box, in its own right and as a combo box's drop-down.
#include <algorithm>

#include "controls/listbox/list_box.h"
#include "controls/look.h"

namespace ce::controls {
namespace {

bool Inside(HWND hwnd, POINT point) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

}  // namespace

// In drop mode the usual notifications are held back, since the combo box is told through
// kDropPicked and kDropCancelled.
void ListBox::Notify(WORD code) {
  if (drop_owner_ || !(style_ & LBS_NOTIFY)) return;
  NotifyParent(hwnd_, code);
}

// Capture brings pen messages from outside the window here as well, which is how a tap elsewhere
// can cancel the drop. The pen counts as outside until it goes down on the list.
void ListBox::BeginDrop() {
  drop_pen_inside_ = false;
  tracking_ = true;
  EnsureVisible(selection_);
  SetCapture(hwnd_);
}

void ListBox::OnPenDown(POINT point, bool double_tap) {
  if (drop_owner_) {
    if (!Inside(hwnd_, point)) {
      SendMessage(drop_owner_, WM_COMMAND, MAKEWPARAM(0, kDropCancelled), reinterpret_cast<LPARAM>(hwnd_));
      return;
    }
    drop_pen_inside_ = true;
    const int item = ItemAt(point);
    if (item >= 0) Select(item, false);
    return;
  }
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  // Remembered so that OnPenUp can send a single LBN_SELCHANGE for a whole drag, and none when the
  // pen ends on the entry it started from.
  selection_at_pen_down_ = selection_;
  const int item = ItemAt(point);
  if (item >= 0) Select(item, false);
  tracking_ = true;
  SetCapture(hwnd_);
  // The first tap has already selected the entry, so a double tap counts when its second press
  // finds the same one selected.
  if (double_tap && item >= 0 && item == selection_at_pen_down_) Notify(LBN_DBLCLK);
}

void ListBox::OnPenMove(POINT point) {
  if (!tracking_ || (drop_owner_ && !drop_pen_inside_)) return;
  const int item = ItemAt(point);
  if (item >= 0) Select(item, false);
}

void ListBox::OnPenUp(POINT point) {
  if (drop_owner_) {
    if (!drop_pen_inside_) return;  // the end of the tap that opened the list
    drop_pen_inside_ = false;
    const int item = ItemAt(point);
    // Lifting the pen away from any entry sends nothing and leaves the drop-down open.
    if (item >= 0) {
      Select(item, false);
      SendMessage(drop_owner_, WM_COMMAND, MAKEWPARAM(0, kDropPicked), reinterpret_cast<LPARAM>(hwnd_));
    }
    return;
  }
  if (!tracking_) return;
  tracking_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (selection_ != selection_at_pen_down_) Notify(LBN_SELCHANGE);
}

bool ListBox::DropKey(WPARAM key) {
  const int count = items_.size();
  if (count == 0) return key == VK_UP || key == VK_DOWN;
  // One row less than a page keeps a row of context in view.
  const int page = std::max(1, VisibleRows() - 1);
  int next = selection_;
  switch (key) {
    case VK_UP: next = selection_ < 0 ? 0 : selection_ - 1; break;
    case VK_DOWN: next = selection_ + 1; break;
    case VK_PRIOR: next = selection_ - page; break;
    case VK_NEXT: next = selection_ < 0 ? page : selection_ + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return false;
  }
  // Keys stop at the ends: with 3 entries, VK_DOWN on entry 2 gives 3, limited back to 2. The key
  // still counts as handled.
  next = std::clamp(next, 0, count - 1);
  if (next != selection_) Select(next, !drop_owner_);
  return true;
}

void ListBox::OnKeyDown(WPARAM key) { DropKey(key); }

void ListBox::OnChar(WCHAR c) {
  if (c < u' ' || !HasStrings()) return;
  const char16_t prefix[2] = {c, 0};
  // The search starts after the selection, so repeating a letter steps through the entries that
  // begin with it.
  const int found = items_.Find(prefix, selection_, false);
  if (found >= 0 && found != selection_) Select(found, !drop_owner_);
}

}  // namespace ce::controls
