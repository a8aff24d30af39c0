/*
 * Answers combo box messages by passing most CB_ requests on as LB_ messages to a pop-up list box,
 * which alone holds the entries and the selection. OnCreate makes that list and, where the style
 * asks for it, an edit field, so it has to run before the other handlers. Drop and CloseUp open
 * and close the list, sharing dropped_ and selection_before_drop_ to tell a pick from a cancel.
 * Keys come from the box itself or, through EditFieldProc, from the edit field; the list reports
 * back by WM_COMMAND. SelectionChanged then carries the chosen entry into the shown text.
 */
#include "controls/combobox/combo_box.h"

#include <algorithm>
#include <string>

#include "controls/common/control_look.h"
#include "controls/common/control_state.h"
#include "controls/listbox/list_box.h"

namespace ce::controls {
namespace {

constexpr int kEditId = 1001;
constexpr LPCWSTR kEditClass = u"EDIT";

// The window property that keeps the edit field's former window procedure while EditFieldProc
// stands in its place.
constexpr LPCWSTR kEditProcProp = u"ce.ComboEditProc";

// The low two bits hold a number, not two flags: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3, so
// testing for the bit alone would match both.
bool IsDropDownWithEdit(DWORD style) { return (style & 0x3) == CBS_DROPDOWN; }

// The edit field passes the keys that work the list on to its combo box.
LRESULT CALLBACK EditFieldProc(HWND edit, UINT msg, WPARAM wp, LPARAM lp) {
  const auto original = reinterpret_cast<WNDPROC>(GetProp(edit, kEditProcProp));
  if (!original) return DefWindowProc(edit, msg, wp, lp);
  if (msg == WM_KEYDOWN) {
    HWND combo = GetParent(edit);
    // Return and Escape go to the combo box only while the list is open; with the list closed they
    // stay with the edit field.
    const bool dropped = combo && SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0);
    if (combo && (wp == VK_UP || wp == VK_DOWN || wp == VK_F4 || (dropped && (wp == VK_RETURN || wp == VK_ESCAPE)))) {
      SendMessage(combo, WM_KEYDOWN, wp, lp);
      return 0;
    }
  }
  // The last message the field gets. `original` was read above, so it can still handle this
  // message after the property is gone.
  if (msg == WM_NCDESTROY) {
    RemoveProp(edit, kEditProcProp);
    SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  }
  return CallWindowProc(original, edit, msg, wp, lp);
}

// Asks for the length first, then reads into a buffer one character longer, for the null that
// LB_GETTEXT writes, and cuts it off again. An index the list box refuses with LB_ERR, such as -1
// for no selection, gives an empty string.
std::u16string ItemText(HWND list, int index) {
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

ComboBox::ComboBox(HWND hwnd, const CREATESTRUCT& create)
    : hwnd_(hwnd), style_(static_cast<DWORD>(create.style)), font_(DialogFont()) {}

// The list is a pop-up, not a child, so it does not go away with the combo box and has to be
// destroyed here. The edit field is a child and needs no such call.
ComboBox::~ComboBox() {
  if (list_) DestroyWindow(list_);
}

// Measured from font_ at each call, so a new font has to be stored before the height is asked for.
int ComboBox::ClosedHeight() const { return TextLineHeight(font_) + Scale(6); }

// The button is never wider than the box: in a client area 10 wide it takes all 10 and leaves the
// field no width.
RECT ComboBox::ButtonRect() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int width = std::min<int>(client.right, GetSystemMetrics(SM_CXVSCROLL) + Scale(4));
  return RECT{client.right - width, client.top, client.right, client.bottom};
}

// Makes the list, shrinks the box to one line, then makes the edit field; -1 makes the creation of
// the window fail. With a 16 pixel text line and a closed height of 22, a height of 120 leaves 98
// for the list, while a height of 20 would leave -2 and so gets three lines, 48.
LRESULT ComboBox::OnCreate(const CREATESTRUCT& create) {
  // The height a combo box is made with is how far its list drops; closed it is one line high.
  drop_height_ = std::max(create.cy - ClosedHeight(), TextLineHeight(font_) * 3);
  // Climbs to the first window that is not a child, which becomes the list's owner. The style is
  // tested because GetParent of a top-level window can return its owner.
  HWND top = hwnd_;
  while (HWND parent = GetParent(top)) {
    if (!(GetWindowLong(top, GWL_STYLE) & WS_CHILD)) break;
    top = parent;
  }
  // Without WS_VISIBLE the list stays hidden until Drop shows it. Sorting is left to the list box.
  DWORD list_style = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_HASSTRINGS;
  if (style_ & CBS_SORT) list_style |= LBS_SORT;
  list_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_LISTBOX, nullptr, list_style, 0, 0,
                         std::max(create.cx, 1), drop_height_, top, nullptr, create.hInstance, nullptr);
  if (!list_) return -1;
  if (ListBox* list = ListBoxOf(list_)) list->SetDropOwner(hwnd_);
  // Has to come before the edit field is made, as ButtonRect reads the client area that this call
  // sets.
  SetWindowPos(hwnd_, nullptr, 0, 0, create.cx, ClosedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  WNDCLASS edit_class{};
  // When the class is not registered the combo box does without a field. Its text is then kept as
  // the window's own text, a case that OnPaint, SelectionChanged and GetText handle apart.
  if (IsDropDownWithEdit(style_) && GetClassInfo(nullptr, kEditClass, &edit_class)) {
    const RECT button = ButtonRect();
    DWORD edit_style = WS_CHILD | WS_VISIBLE;
    if (style_ & CBS_AUTOHSCROLL) edit_style |= ES_AUTOHSCROLL;
    // The field lies one pixel inside the frame and ends at the button: with button.left at 80 it
    // starts at 1 and is 79 wide.
    edit_ = CreateWindowEx(0, kEditClass, nullptr, edit_style, 1, 1, std::max<LONG>(button.left - 1, 0),
                           std::max(ClosedHeight() - 2, 0), hwnd_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), create.hInstance, nullptr);
    if (edit_) {
      // The property goes in before the procedure is swapped, since EditFieldProc without it hands
      // messages to DefWindowProc and the field would miss them.
      SetProp(edit_, kEditProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtr(edit_, GWLP_WNDPROC)));
      SetWindowLongPtr(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditFieldProc));
    }
  }
  return 0;
}

// Draws the field only when there is no edit child to do it. The frame comes last, over the edges
// of the other parts.
void ComboBox::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const RECT button = ButtonRect();
  const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  if (!HasEdit()) {
    const bool focused = GetFocus() == hwnd_ && !IsDropDownWithEdit(style_);
    RECT field{client.left + 1, client.top + 1, button.left, client.bottom - 1};
    FillSolid(dc, field, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    std::u16string shown;
    if (IsDropDownWithEdit(style_)) {
      // The extra character is room for the null; the second resize cuts the string to the count
      // GetWindowText returns.
      shown.resize(static_cast<std::size_t>(GetWindowTextLength(hwnd_)) + 1);
      shown.resize(static_cast<std::size_t>(GetWindowText(hwnd_, shown.data(), static_cast<int>(shown.size()))));
    } else {
      shown = ItemText(list_, static_cast<int>(ToList(LB_GETCURSEL, 0, 0)));
    }
    HGDIOBJ old_font = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    field.left += Scale(2);
    DrawText(dc, shown.c_str(), static_cast<int>(shown.size()), &field, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, old_font);
  }
  FillSolid(dc, RECT{button.left, button.top + 1, button.right - 1, button.bottom - 1},
            GetSysColor(dropped_ ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  DrawArrow(dc, button, Arrow::kDown,
            GetSysColor(!enabled ? COLOR_GRAYTEXT : dropped_ ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  DrawFrame(dc, client, GetSysColor(COLOR_WINDOWFRAME));
  EndPaint(hwnd_, &ps);
}

// Sends CBN_DROPDOWN before it measures the list, so entries the parent adds in its handler count
// towards the height.
void ComboBox::Drop() {
  if (dropped_) return;
  NotifyParent(hwnd_, CBN_DROPDOWN);
  if (!IsWindow(hwnd_)) return;
  RECT below{};
  GetWindowRect(hwnd_, &below);
  const int count = static_cast<int>(ToList(LB_GETCOUNT, 0, 0));
  const int row = static_cast<int>(ToList(LB_GETITEMHEIGHT, 0, 0));
  // Two more pixels for the border: 5 entries of 16 give 82. An empty list is still one row high.
  const int rows_height = std::max(count, 1) * std::max(row, 1) + 2;
  int height = std::min(drop_height_, rows_height);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  int y = below.bottom;
  // On a screen 480 high, a box from 428 to 450 with a list of 82 would reach 532, so the list
  // opens at 346. With too little room above as well, it stays below and is cut to the 30 pixels
  // left.
  if (y + height > screen_height && below.top - height >= 0) y = below.top - height;  // opens upwards
  height = std::min(height, std::max(screen_height - y, 1));
  SetWindowPos(list_, HWND_TOPMOST, below.left, y, below.right - below.left, height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // Kept so that CloseUp can put it back on a cancel and can tell whether a pick changed anything.
  selection_before_drop_ = static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
  dropped_ = true;
  if (ListBox* list = ListBoxOf(list_)) list->BeginDrop();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// If the selection was 2 and has moved to 5, a cancel puts back 2 and sends no CBN_SELCHANGE,
// while a pick keeps 5 and sends it. A pick that ends on 2 again refreshes the text without
// CBN_SELCHANGE. dropped_ is cleared first, so a call that comes back in during the closing
// returns at once.
void ComboBox::CloseUp(bool picked) {
  if (!dropped_) return;
  dropped_ = false;
  // A hidden list that kept the capture would go on receiving the pen's messages.
  if (GetCapture() == list_) ReleaseCapture();
  ShowWindow(list_, SW_HIDE);
  const int now = static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
  if (!picked && now != selection_before_drop_) ToList(LB_SETCURSEL, static_cast<WPARAM>(selection_before_drop_), 0);
  InvalidateRect(hwnd_, nullptr, FALSE);
  NotifyParent(hwnd_, CBN_CLOSEUP);
  if (picked) {
    // The text is put in place first, so a parent that reads it on CBN_SELCHANGE finds the new
    // entry.
    SelectionChanged(false);
    if (now != selection_before_drop_) NotifyParent(hwnd_, CBN_SELCHANGE);
  }
}

// Brings the shown text in line with the list's selection; no selection gives an empty text. It
// goes to the edit field or, when that could not be made, to the window's own text. A plain
// drop-down list stores none, as OnPaint and GetText read the entry from the list.
void ComboBox::SelectionChanged(bool notify) {
  const int index = static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
  if (HasEdit() || IsDropDownWithEdit(style_)) {
    const std::u16string text = index >= 0 ? ItemText(list_, index) : std::u16string();
    if (HasEdit()) {
      // The field tells of typing only; the combo box's own changes are not edits.
      setting_edit_text_ = true;
      SetWindowText(edit_, text.c_str());
      setting_edit_text_ = false;
    }
    else DefWindowProc(hwnd_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
  if (notify) NotifyParent(hwnd_, CBN_SELCHANGE);
}

// Sends no CBN_SELCHANGE, since the change comes from the program and not from the user. An index
// of -1 clears the selection and with it the shown text.
LRESULT ComboBox::SetSelection(int index) {
  const LRESULT result = ToList(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SelectionChanged(false);
  return result;
}

void ComboBox::OnPenDown(POINT point) {
  if (dropped_) {
    CloseUp(false);
    return;
  }
  if (GetFocus() != hwnd_ && GetFocus() != edit_) SetFocus(HasEdit() ? edit_ : hwnd_);
  const RECT button = ButtonRect();
  const bool on_button = point.x >= button.left && point.x < button.right;
  // With an edit field style only the button opens the list; a plain drop-down list opens from
  // anywhere in the box.
  if (on_button || !IsDropDownWithEdit(style_)) Drop();
}

// Serves the box's own keys and those EditFieldProc passes on. F4 closes with a pick, as Return
// does; while the list is open, keys not handled here go to it.
void ComboBox::OnKeyDown(WPARAM key) {
  if (key == VK_F4) {
    if (dropped_) CloseUp(true);
    else Drop();
    return;
  }
  if (dropped_) {
    if (key == VK_RETURN) CloseUp(true);
    else if (key == VK_ESCAPE) CloseUp(false);
    else if (ListBox* list = ListBoxOf(list_)) list->DropKey(key);
    return;
  }
  if ((key == VK_DOWN || key == VK_UP) && (GetKeyState(VK_MENU) & 0x8000)) {
    Drop();
    return;
  }
  ListBox* list = ListBoxOf(list_);
  if (!list) return;
  const int before = list->selection();
  // The arrow keys also work on the closed list. A key that leaves the selection where it was
  // brings no notification.
  if (list->DropKey(key) && list->selection() != before) SelectionChanged(true);
}

// Tells the senders apart by window handle. The list's codes end here as a pick or a cancel, while
// the edit field's codes go on to the parent as their CBN_ counterparts.
void ComboBox::OnCommand(WPARAM wp, LPARAM lp) {
  const HWND from = reinterpret_cast<HWND>(lp);
  if (from == list_) {
    if (HIWORD(wp) == kDropPicked) CloseUp(true);
    else if (HIWORD(wp) == kDropCancelled) CloseUp(false);
    return;
  }
  if (from == edit_ && edit_ && !setting_edit_text_) {
    if (HIWORD(wp) == EN_CHANGE) NotifyParent(hwnd_, CBN_EDITCHANGE);
    else if (HIWORD(wp) == EN_UPDATE) NotifyParent(hwnd_, CBN_EDITUPDATE);
  }
}

// In the last case at most count - 1 characters are copied, then a null: "Bronze" with a count of
// 4 gives "Bro" and returns 3. A count of zero returns early, as count - 1 would wrap round.
LRESULT ComboBox::GetText(WPARAM count, LPWSTR buffer) const {
  if (HasEdit()) return SendMessage(edit_, WM_GETTEXT, count, reinterpret_cast<LPARAM>(buffer));
  if (IsDropDownWithEdit(style_)) return DefWindowProc(hwnd_, WM_GETTEXT, count, reinterpret_cast<LPARAM>(buffer));
  if (!buffer || count == 0) return 0;
  const std::u16string text = ItemText(list_, static_cast<int>(ToList(LB_GETCURSEL, 0, 0)));
  const std::size_t n = std::min<std::size_t>(text.size(), count - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT ComboBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: return OnCreate(*reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnPenDown(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    case WM_COMMAND: OnCommand(wp, lp); return 0;
    // Has a dialog leave the arrow keys to the combo box instead of using them to move between
    // controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (HasEdit()) SetFocus(edit_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      NotifyParent(hwnd_, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS: {
      const HWND next = reinterpret_cast<HWND>(wp);
      // Focus passing to the box's own field, as WM_SETFOCUS does above, does not count as leaving
      // the combo box.
      if (next == edit_ && edit_) return 0;
      if (dropped_ && next != list_) CloseUp(false);
      InvalidateRect(hwnd_, nullptr, FALSE);
      NotifyParent(hwnd_, CBN_KILLFOCUS);
      return 0;
    }
    case WM_SETFONT: {
      font_ = wp ? reinterpret_cast<HFONT>(wp) : DialogFont();
      ToList(WM_SETFONT, wp, lp);
      // Closed, the box is one line of the new font high.
      RECT box{};
      GetWindowRect(hwnd_, &box);
      // The box is resized before the edit field, whose width comes from the new client area by
      // way of ButtonRect.
      SetWindowPos(hwnd_, nullptr, 0, 0, box.right - box.left, ClosedHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (edit_) {
        const RECT button = ButtonRect();
        MoveWindow(edit_, 1, 1, std::max<LONG>(button.left - 1, 0), std::max(ClosedHeight() - 2, 0), FALSE);
        SendMessage(edit_, WM_SETFONT, wp, lp);
      }
      if (lp) InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
      if (HasEdit()) return SendMessage(edit_, WM_SETTEXT, wp, lp);
      if (IsDropDownWithEdit(style_)) {
        DefWindowProc(hwnd_, msg, wp, lp);
        InvalidateRect(hwnd_, nullptr, FALSE);
        return TRUE;
      }
      // A plain drop-down list shows the selected entry and has no text to set.
      return CB_ERR;
    case WM_GETTEXT: return GetText(wp, reinterpret_cast<LPWSTR>(lp));
    case WM_GETTEXTLENGTH: {
      if (HasEdit()) return SendMessage(edit_, WM_GETTEXTLENGTH, 0, 0);
      if (IsDropDownWithEdit(style_)) return DefWindowProc(hwnd_, msg, wp, lp);
      const LRESULT length = ToList(LB_GETTEXTLEN, static_cast<WPARAM>(ToList(LB_GETCURSEL, 0, 0)), 0);
      return length == LB_ERR ? 0 : length;
    }
    case WM_ENABLE:
      if (edit_) EnableWindow(edit_, static_cast<BOOL>(wp));
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case CB_ADDSTRING: return ToList(LB_ADDSTRING, 0, lp);
    case CB_INSERTSTRING: return ToList(LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: {
      const LRESULT result = ToList(LB_DELETESTRING, wp, lp);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return result;
    }
    case CB_RESETCONTENT:
      ToList(LB_RESETCONTENT, 0, 0);
      // With the entries gone there is no selection, so this also empties the shown text.
      SelectionChanged(false);
      return CB_OKAY;
    case CB_GETCOUNT: return ToList(LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return ToList(LB_GETCURSEL, 0, 0);
    // The cast through a signed type keeps -1, which clears the selection, as -1.
    case CB_SETCURSEL: return SetSelection(static_cast<int>(static_cast<LONG_PTR>(wp)));
    case CB_GETLBTEXT: return ToList(LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return ToList(LB_GETTEXTLEN, wp, lp);
    case CB_GETITEMDATA: return ToList(LB_GETITEMDATA, wp, lp);
    case CB_SETITEMDATA: return ToList(LB_SETITEMDATA, wp, lp);
    case CB_FINDSTRING: return ToList(LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return ToList(LB_FINDSTRINGEXACT, wp, lp);
    // Finds first and then selects through SetSelection, so that the shown text follows. When
    // nothing matches, the selection stays as it was.
    case CB_SELECTSTRING: {
      const LRESULT found = ToList(LB_FINDSTRING, wp, lp);
      if (found != LB_ERR) SetSelection(static_cast<int>(found));
      return found;
    }
    case CB_SHOWDROPDOWN:
      if (wp) Drop();
      else CloseUp(false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return dropped_ ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* rect = reinterpret_cast<RECT*>(lp);
      if (!rect) return CB_ERR;
      GetWindowRect(hwnd_, rect);
      // Counts the full drop height; Drop may show a shorter list or open it upwards.
      rect->bottom = rect->top + ClosedHeight() + drop_height_;
      return CB_OKAY;
    }
    // An index of -1 asks for the height of the box itself, other values for that of a list row.
    case CB_GETITEMHEIGHT: return static_cast<LONG_PTR>(wp) == -1 ? ClosedHeight() : ToList(LB_GETITEMHEIGHT, 0, 0);
    case CB_SETITEMHEIGHT: return ToList(LB_SETITEMHEIGHT, 0, lp);
    case CB_LIMITTEXT: return edit_ ? SendMessage(edit_, EM_LIMITTEXT, wp, 0) : TRUE;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

namespace {
// Runs during static initialisation. CS_DBLCLKS turns the second of two quick presses into
// WM_LBUTTONDBLCLK, which OnMessage treats like the first.
[[maybe_unused]] const bool kRegistered = AddControlClass<ComboBox>(WC_COMBOBOX, CS_DBLCLKS);
}  // namespace

}  // namespace ce::controls
