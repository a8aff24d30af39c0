/*
 * Stores the entries of a list box, keeps its selection and scroll position, and dispatches its
 * window messages. Entries live in items_, while selection_ and top_ are indexes into it, so
 * inserting and removing must also correct these indexes. Row positions are not stored: painting,
 * hit testing and scrolling add up ItemHeight from top_. Changes to the entries or their heights
 * therefore end by updating the scroll bar and invalidating the window. Input and painting share
 * the same fields and reach the entries through the same helpers.
 */
#include "controls/listbox/list_box.h"

#include <algorithm>
#include <cstring>

#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::controls {
namespace {

bool IsOwnerDraw(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }

}  // namespace

// The starting row height is one text line plus 4 scaled units. For LBS_OWNERDRAWFIXED it is just
// the suggestion offered to the parent, whose answer replaces it during WM_CREATE.
ListBox::ListBox(HWND hwnd, const CREATESTRUCT& create)
    : hwnd_(hwnd), style_(static_cast<DWORD>(create.style)), font_(DialogFont()) {
  item_height_ = TextLineHeight(font_) + Scale(4);
}

// Decides how the lParam of the add, insert and find messages is read: as a string pointer when
// true, as a plain value kept in ListItem::data when false. Owner-drawn lists without
// LBS_HASSTRINGS are the false case.
bool ListBox::HasStrings() const { return !IsOwnerDraw(style_) || (style_ & LBS_HASSTRINGS); }

// Asks the parent for a row height with a synchronous WM_MEASUREITEM. The structure goes out
// holding item_height_, so a parent that leaves it alone gets the current default.
int ListBox::MeasureItem(int index, LONG_PTR data) {
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd_)), static_cast<UINT>(index), 0,
                            static_cast<UINT>(item_height_), static_cast<ULONG_PTR>(data)};
  RECT inner = Inner();
  measure.itemWidth = static_cast<UINT>(std::max<LONG>(0, inner.right - inner.left));
  if (HWND parent = GetParent(hwnd_))
    SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
  // A height of at least 1 keeps the loops that add up rows moving forward and the row divisions
  // meaningful. An answer of 0 becomes 1.
  return std::clamp<int>(static_cast<int>(measure.itemHeight), 1, 0x7FFF);
}

// Index -1 appends, and any other index must lie between 0 and the current count, or LB_ERR comes
// back with nothing changed. LBS_SORT plays no part here; AddString works out the sorted place
// before calling.
LRESULT ListBox::InsertString(int index, LPARAM lp) {
  ListItem item;
  if (HasStrings()) {
    const auto* text = reinterpret_cast<LPCWSTR>(lp);
    item.text = text ? text : u"";
  } else {
    item.data = lp;
  }
  const int at = items_.Insert(index, std::move(item));
  if (at < 0) return LB_ERR;
  // The entry is already stored when the parent is asked, so its height can be written straight
  // into it. Lists with a common row height skip this.
  if (style_ & LBS_OWNERDRAWVARIABLE) items_.at(at).height = MeasureItem(at, items_.at(at).data);
  // Keeps the same entry selected. With selection 2, inserting at 1 gives 3, while inserting at 5
  // leaves 2. A selection of -1 is below any valid place and stays -1.
  if (selection_ >= at) ++selection_;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return at;
}

// A sorted list of strings gets its place from SortedPlace; other lists keep -1, which
// InsertString takes as the end. A null string counts as empty text in both methods.
LRESULT ListBox::AddString(LPARAM lp) {
  int index = -1;
  if ((style_ & LBS_SORT) && HasStrings()) {
    const auto* text = reinterpret_cast<LPCWSTR>(lp);
    index = items_.SortedPlace(text ? text : u"");
  }
  return InsertString(index, lp);
}

// Returns the number of entries left, or LB_ERR for an index that is out of range.
LRESULT ListBox::DeleteString(int index) {
  if (!items_.Remove(index)) return LB_ERR;
  // Deleting the selected entry leaves nothing selected, and deleting one above it moves the
  // selection up by one. No LBN_SELCHANGE is sent in either case.
  if (selection_ == index) selection_ = -1;
  else if (selection_ > index) --selection_;
  // The shorter list may no longer reach down from the old top row, so top_ is limited again
  // before the scroll bar reads it.
  top_ = std::clamp(top_, 0, LastTop());
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return items_.size();
}

void ListBox::ResetContent() {
  items_.Clear();
  selection_ = -1;
  top_ = 0;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The buffer must hold the text and its terminator, one character more than LB_GETTEXTLEN reports.
// For entries without strings the raw data value is copied instead, with no terminator, and the
// result is its size in WCHARs.
LRESULT ListBox::GetText(int index, LPWSTR buffer) const {
  if (!items_.Valid(index) || !buffer) return LB_ERR;
  if (!HasStrings()) {
    const LONG_PTR data = items_.at(index).data;
    std::memcpy(buffer, &data, sizeof data);
    return sizeof data / sizeof(WCHAR);
  }
  const std::u16string& text = items_.at(index).text;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = 0;
  return static_cast<LRESULT>(text.size());
}

LRESULT ListBox::GetTextLength(int index) const {
  if (!items_.Valid(index)) return LB_ERR;
  if (!HasStrings()) return sizeof(LONG_PTR) / sizeof(WCHAR);
  return static_cast<LRESULT>(items_.at(index).text.size());
}

// Searches the entries after the given index and goes round to the start. Without strings the
// stored values are compared for equality and `exact` makes no difference.
LRESULT ListBox::Find(int after, LPARAM lp, bool exact) const {
  if (!HasStrings()) {
    for (int i = 0; i < items_.size(); ++i) {
      // With 5 entries and after = 2 the order is 3, 4, 0, 1, 2, so the starting entry comes last.
      // With after = -1 it begins at 0.
      const int index = (std::max(after + 1, 0) + i) % std::max(items_.size(), 1);
      if (items_.at(index).data == lp) return index;
    }
    return LB_ERR;
  }
  const auto* text = reinterpret_cast<LPCWSTR>(lp);
  return items_.Find(text ? text : u"", after, exact);
}

// The area for rows. The border is drawn by OnPaint within the client area, so one pixel is left
// free on each side for it.
RECT ListBox::Inner() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (style_ & WS_BORDER) client = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
  return client;
}

int ListBox::ItemHeight(int index) const {
  if ((style_ & LBS_OWNERDRAWVARIABLE) && items_.Valid(index)) return items_.at(index).height;
  return item_height_;
}

// Works for rows scrolled out of view too, by walking from top_ in either direction. With top_ =
// 3, rows of 20 and inner.top = 1, entry 5 starts at 41 and entry 1 at -39. The cost grows with
// the distance from top_.
std::optional<RECT> ListBox::ItemRect(int index) const {
  if (!items_.Valid(index)) return std::nullopt;
  const RECT inner = Inner();
  int y = inner.top;
  if (index >= top_) {
    for (int i = top_; i < index; ++i) y += ItemHeight(i);
  } else {
    for (int i = index; i < top_; ++i) y -= ItemHeight(i);
  }
  return RECT{inner.left, y, inner.right, y + ItemHeight(index)};
}

// Returns -1 for points beside the rows, on the border or below the last entry. A row cut off by
// the bottom edge still counts for the part that shows.
int ListBox::ItemAt(POINT point) const {
  const RECT inner = Inner();
  if (point.x < inner.left || point.x >= inner.right || point.y < inner.top) return -1;
  int y = inner.top;
  for (int i = top_; i < items_.size() && y < inner.bottom; ++i) {
    y += ItemHeight(i);
    if (point.y < y) return point.y < inner.bottom ? i : -1;
  }
  return -1;
}

// Counts the rows that fit completely, with a minimum of 1 so that paging still moves in a very
// low window. A height of 105 with rows of 20 gives 5. With variable heights the count starts at
// top_, so it changes while scrolling.
int ListBox::VisibleRows() const {
  const RECT inner = Inner();
  const int height = inner.bottom - inner.top;
  if (!(style_ & LBS_OWNERDRAWVARIABLE)) return std::max(1, height / std::max(1, item_height_));
  int used = 0;
  int rows = 0;
  for (int i = top_; i < items_.size(); ++i) {
    used += ItemHeight(i);
    if (used > height) break;
    ++rows;
  }
  return std::max(1, rows);
}

// Finds the largest useful top_ by adding heights from the last entry upwards. Ten rows of 20 in a
// height of 105 give 5, since rows 5 to 9 use 100.
int ListBox::LastTop() const {
  const RECT inner = Inner();
  const int height = inner.bottom - inner.top;
  int used = 0;
  int top = items_.size();
  while (top > 0 && used + ItemHeight(top - 1) <= height) used += ItemHeight(--top);
  // When not even the last entry fits, top is still the count and is brought back to the last
  // index. An empty list gives 0.
  return std::min(top, std::max(items_.size() - 1, 0));
}

void ListBox::UpdateScrollBar() {
  // Tests the style from creation, because the window's current WS_VSCROLL bit comes and goes with
  // the bar.
  if (!(style_ & WS_VSCROLL)) return;
  // The range ends at the last index, and Windows limits the position to range end - page + 1. Ten
  // entries with a page of 5 stop at 9 - 5 + 1 = 5, which matches LastTop for equal rows.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(items_.size() - 1, 0),
                  static_cast<UINT>(VisibleRows()), top_, 0};
  if (style_ & LBS_DISABLENOSCROLL) info.fMask |= SIF_DISABLENOSCROLL;
  // The bar shows only while the entries do not all fit; the window's style bit follows it.
  SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
}

// Scrolling goes through here so that the limit is applied in one place. Callers may pass values
// out of range, and an unchanged top costs no repaint.
void ListBox::SetTop(int index) {
  const int top = std::clamp(index, 0, LastTop());
  if (top == top_) return;
  top_ = top;
  UpdateScrollBar();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListBox::EnsureVisible(int index) {
  if (!items_.Valid(index)) return;
  if (index < top_) {
    SetTop(index);
    return;
  }
  const RECT inner = Inner();
  // Moves the top down just far enough for the entry's bottom edge to fit. With rows of 20, a
  // height of 100 and no border, entry 6 needs top 2. The search stops at the entry itself, so one
  // taller than the window shows from its top.
  int top = top_;
  auto bottom_of = [&](int from) {
    int y = inner.top;
    for (int i = from; i <= index; ++i) y += ItemHeight(i);
    return y;
  };
  while (top < index && bottom_of(top) > inner.bottom) ++top;
  SetTop(top);
}

// Accepts -1 to clear the selection: ItemRect then yields nothing and EnsureVisible returns at
// once.
void ListBox::Select(int index, bool notify) {
  if (index == selection_) return;
  // Both rows are invalidated before EnsureVisible can change top_, while their rectangles still
  // match the screen. If it does scroll, SetTop invalidates the whole window.
  for (int changed : {selection_, index})
    if (auto rect = ItemRect(changed)) InvalidateRect(hwnd_, &*rect, TRUE);
  selection_ = index;
  EnsureVisible(index);
  // Sent last, so a parent that asks for the selection while handling the message gets the new
  // one.
  if (notify) Notify(LBN_SELCHANGE);
}

LRESULT ListBox::SetSelection(int index) {
  if (index != -1 && !items_.Valid(index)) return LB_ERR;
  Select(index, false);
  // Clearing with -1 succeeds but still reports LB_ERR, as LB_SETCURSEL is defined to do.
  return index == -1 ? LB_ERR : index;
}

void ListBox::OnVScroll(WORD code, int pos) {
  const int page = VisibleRows();
  switch (code) {
    case SB_LINEUP: SetTop(top_ - 1); break;
    case SB_LINEDOWN: SetTop(top_ + 1); break;
    case SB_PAGEUP: SetTop(top_ - page); break;
    case SB_PAGEDOWN: SetTop(top_ + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(pos); break;
    case SB_TOP: SetTop(0); break;
    case SB_BOTTOM: SetTop(LastTop()); break;
    default: break;
  }
}

LRESULT ListBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The signed conversion keeps a wParam of -1 as -1, which several messages use for the end, the
  // start or no entry.
  const int index = static_cast<int>(static_cast<LONG_PTR>(wp));
  switch (msg) {
    case WM_CREATE:
      // The parent is asked once for the height shared by all rows, before any entry exists; hence
      // index 0 and data 0. Variable-height lists ask for each entry in InsertString.
      if (style_ & LBS_OWNERDRAWFIXED) item_height_ = MeasureItem(0, 0);
      UpdateScrollBar();
      return 0;
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint fills the background itself, so erasing first would just add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
      top_ = std::clamp(top_, 0, LastTop());
      UpdateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN: OnPenDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, false); return 0;
    case WM_LBUTTONDBLCLK: OnPenDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, true); return 0;
    case WM_MOUSEMOVE: OnPenMove(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_LBUTTONUP: OnPenUp(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_CAPTURECHANGED: tracking_ = false; return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    case WM_CHAR: OnChar(static_cast<WCHAR>(wp)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: Notify(LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: Notify(LBN_KILLFOCUS); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wp), static_cast<SHORT>(HIWORD(wp))); return 0;
    case WM_SETFONT:
      font_ = wp ? reinterpret_cast<HFONT>(wp) : DialogFont();
      // Owner-drawn heights come from the parent or LB_SETITEMHEIGHT and do not follow the font.
      if (!IsOwnerDraw(style_)) {
        item_height_ = TextLineHeight(font_) + Scale(4);
        top_ = std::clamp(top_, 0, LastTop());
        UpdateScrollBar();
      }
      if (lp) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case LB_ADDSTRING: return AddString(lp);
    case LB_INSERTSTRING: return InsertString(index, lp);
    case LB_DELETESTRING: return DeleteString(index);
    case LB_RESETCONTENT: ResetContent(); return LB_OKAY;
    case LB_SETCURSEL: return SetSelection(index);
    case LB_GETCURSEL: return selection_;
    case LB_GETSEL: return items_.Valid(index) ? (index == selection_ ? 1 : 0) : LB_ERR;
    case LB_SETSEL:
      if (index != -1 && !items_.Valid(index)) return LB_ERR;
      Select(wp ? static_cast<int>(static_cast<LONG_PTR>(lp)) : -1, false);
      return LB_OKAY;
    case LB_GETCOUNT: return items_.size();
    case LB_GETTEXT: return GetText(index, reinterpret_cast<LPWSTR>(lp));
    case LB_GETTEXTLEN: return GetTextLength(index);
    case LB_GETITEMDATA: return items_.Valid(index) ? items_.at(index).data : LB_ERR;
    case LB_SETITEMDATA:
      if (!items_.Valid(index)) return LB_ERR;
      items_.at(index).data = lp;
      return LB_OKAY;
    case LB_FINDSTRING: return Find(index, lp, false);
    case LB_FINDSTRINGEXACT: return Find(index, lp, true);
    case LB_SELECTSTRING: {
      const LRESULT found = Find(index, lp, false);
      if (found != LB_ERR) Select(static_cast<int>(found), false);
      return found;
    }
    case LB_SETTOPINDEX:
      // Index 0 is accepted on an empty list, so resetting the scroll position there is no error.
      if (!items_.Valid(index) && !(index == 0 && items_.size() == 0)) return LB_ERR;
      SetTop(index);
      return LB_OKAY;
    case LB_GETTOPINDEX: return top_;
    case LB_GETITEMRECT: {
      auto* out = reinterpret_cast<RECT*>(lp);
      const auto rect = ItemRect(index);
      if (!out || !rect) return LB_ERR;
      *out = *rect;
      return LB_OKAY;
    }
    // There is no caret apart from the selection: setting it just scrolls the entry into view, and
    // reading it gives the selection, or 0 when there is none.
    case LB_SETCARETINDEX:
      if (!items_.Valid(index)) return LB_ERR;
      EnsureVisible(index);
      return LB_OKAY;
    case LB_GETCARETINDEX: return selection_ < 0 ? 0 : selection_;
    case LB_GETITEMHEIGHT: return ItemHeight(index);
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(lp);
      if (height <= 0) return LB_ERR;
      if (style_ & LBS_OWNERDRAWVARIABLE) {
        if (!items_.Valid(index)) return LB_ERR;
        items_.at(index).height = height;
      } else {
        item_height_ = height;
      }
      UpdateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
      const int at = ItemAt(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      // A high word of 1 reports that the point hit no entry.
      return at < 0 ? MAKELONG(static_cast<WORD>(items_.size()), 1) : at;
    }
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

// The class name is compared before the window's state is fetched as a ListBox, so a window of
// another class gives null. A longer name is cut to 15 characters and cannot match.
ListBox* ListBoxOf(HWND hwnd) {
  WCHAR name[16] = {};
  if (!GetClassName(hwnd, name, 16) || lstrcmpi(name, WC_LISTBOX) != 0) return nullptr;
  return StateOf<ListBox>(hwnd);
}

namespace {
// Registration happens during static initialization; the constant exists to run the call.
// CS_DBLCLKS is required for the window to receive WM_LBUTTONDBLCLK.
[[maybe_unused]] const bool kRegistered = AddControlClass<ListBox>(WC_LISTBOX, CS_DBLCLKS);
}  // namespace

}  // namespace ce::controls
