// BUTTON: push and default push buttons, check boxes, radio buttons (manual and automatic), group
// boxes, owner-drawn buttons and buttons showing an icon or a bitmap, in the flat look.
#include <algorithm>

#include "ce/controls.h"
#include "controls/look.h"
#include "controls/standard_classes.h"

namespace ce::controls {
namespace {

// Extra bytes: state bits, the image, the font.
constexpr int kStateSlot = 0;
// Slots are byte offsets into the window's extra bytes: with 8-byte pointers the state is at 0,
// the image at 8, the font at 16, and 24 bytes are reserved. A new slot needs kExtraBytes to grow
// with it.
constexpr int kImageSlot = sizeof(LONG_PTR);
constexpr int kFontSlot = 2 * sizeof(LONG_PTR);
constexpr int kExtraBytes = 3 * sizeof(LONG_PTR);

// The check value shares one word with the pushed and focus bits, so BM_GETSTATE can return the
// word as it stands.
constexpr LONG_PTR kCheckMask = 0x3;  // BST_CHECKED, BST_INDETERMINATE
constexpr LONG_PTR kPushed = BST_PUSHED;
constexpr LONG_PTR kFocused = BST_FOCUS;

DWORD Type(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
LONG_PTR State(HWND hwnd) { return GetWindowLongPtr(hwnd, kStateSlot); }
// Repaints only when the word changes, so a caller such as the mouse-move handler can set the same
// state repeatedly at no cost.
void SetState(HWND hwnd, LONG_PTR state) {
  if (State(hwnd) == state) return;
  SetWindowLongPtr(hwnd, kStateSlot, state);
  InvalidateRect(hwnd, nullptr, FALSE);
}

bool IsCheck(DWORD type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Replaces the two check bits and keeps the others: a checked, pushed and focused button (1 + 4 +
// 8 = 13) becomes 12 when unchecked.
void SetCheck(HWND hwnd, LONG_PTR check) { SetState(hwnd, (State(hwnd) & ~kCheckMask) | (check & kCheckMask)); }

// An automatic radio button clears the other automatic radio buttons of its group.
void CheckInGroup(HWND hwnd) {
  const HWND parent = GetParent(hwnd);
  HWND first = hwnd;
  // A group starts at the nearest sibling at or before this one with WS_GROUP, or at the first
  // sibling if none has it. With A (WS_GROUP), B, C, D (WS_GROUP), a click on C walks back to A,
  // then clears A and B and stops at D.
  while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
    const HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  for (HWND at = first; at; at = GetWindow(at, GW_HWNDNEXT)) {
    if (at != first && (GetWindowLong(at, GWL_STYLE) & WS_GROUP)) break;
    // Sent as a message so that the sibling's own window procedure changes its state and repaints
    // it.
    if (at != hwnd && GetParent(at) == parent && Type(at) == BS_AUTORADIOBUTTON) SendMessage(at, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SetCheck(hwnd, BST_CHECKED);
}

// Automatic types change their check before the parent hears of the click, so a BN_CLICKED handler
// reads the new value. Plain check boxes and radio buttons keep theirs until the parent sends
// BM_SETCHECK.
void Click(HWND hwnd) {
  const DWORD type = Type(hwnd);
  const LONG_PTR check = State(hwnd) & kCheckMask;
  // Any nonzero check, indeterminate included, goes to unchecked here, while the automatic
  // three-state type cycles 0, 1, 2, 0.
  if (type == BS_AUTOCHECKBOX) SetCheck(hwnd, check ? BST_UNCHECKED : BST_CHECKED);
  else if (type == BS_AUTO3STATE) SetCheck(hwnd, (check + 1) % 3);
  else if (type == BS_AUTORADIOBUTTON) CheckInGroup(hwnd);
  NotifyParent(hwnd, BN_CLICKED);
}

void DrawImage(HDC dc, HWND hwnd, const RECT& box) {
  const auto image = reinterpret_cast<HANDLE>(GetWindowLongPtr(hwnd, kImageSlot));
  if (!image) return;
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  if (style & BS_ICON) {
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info)) return;
    BITMAP bitmap{};
    // A monochrome icon has no colour bitmap, and its mask stacks two images and is twice as tall
    // as the icon. That is why the width also serves as the height when centring below.
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // GetIconInfo hands out new bitmaps that the caller owns; without these deletes every paint
    // would leak them.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    DrawIconEx(dc, (box.left + box.right - bitmap.bmWidth) / 2, (box.top + box.bottom - bitmap.bmWidth) / 2,
               static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  BITMAP bitmap{};
  if (!GetObject(image, sizeof bitmap, &bitmap)) return;
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, image);
  BitBlt(dc, (box.left + box.right - bitmap.bmWidth) / 2, (box.top + box.bottom - bitmap.bmHeight) / 2,
         bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
  // The image must leave the memory DC before the DC goes, as a bitmap can be selected into only
  // one DC at a time. The image itself stays alive for the next paint.
  SelectObject(source, old);
  DeleteDC(source);
}

// Builds thickness from one-pixel polylines shifted down a row each time. In a box 20 wide the
// corners are (4, 10), (8, 14) and (16, 6) from its top left; with a thickness of 2 they are drawn
// one row higher and then in place. Heights also come from the width, so the box has to be square.
void DrawCheckMark(HDC dc, const RECT& box, COLORREF colour) {
  const int w = box.right - box.left;
  const int thick = std::max(1, Scale(2));
  // Two strokes: down to the bottom third, then up to the right corner.
  for (int i = 0; i < thick; ++i) {
    const POINT stroke[] = {{box.left + w / 5, box.top + w / 2 + i - thick / 2},
                            {box.left + w * 2 / 5, box.top + w * 7 / 10 + i - thick / 2},
                            {box.left + w * 4 / 5, box.top + w * 3 / 10 + i - thick / 2}};
    const HPEN pen = CreatePen(PS_SOLID, 1, colour);
    const HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, stroke, 3);
    SelectObject(dc, old);
    DeleteObject(pen);
  }
}

void PaintButton(HWND hwnd, HDC dc) {
  const DWORD type = Type(hwnd);
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  const LONG_PTR state = State(hwnd);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  RECT client{};
  GetClientRect(hwnd, &client);
  const LookColours colours = Colours();
  // The parent draws the whole button, so this returns before a font is selected or anything is
  // filled.
  if (type == BS_OWNERDRAW) {
    DRAWITEMSTRUCT item{ODT_BUTTON, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd, dc, client, 0};
    if (state & kPushed) item.itemState |= ODS_SELECTED;
    if (state & kFocused) item.itemState |= ODS_FOCUS;
    if (!enabled) item.itemState |= ODS_DISABLED;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  const HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORBTN);
  FillRect(dc, &client, brush);
  const HGDIOBJ old_font = SelectObject(dc, ControlFont(hwnd));
  // Holds 255 characters and the terminator; a longer label is drawn cut.
  WCHAR text[256];
  const int length = GetWindowText(hwnd, text, 256);
  const std::u16string_view label(text, static_cast<std::size_t>(length));
  if (type == BS_GROUPBOX) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    RECT frame = client;
    // Lowers the frame's top edge to the middle of the title: with text 16 high the line runs at 8
    // and the title covers 0 to 16.
    frame.top += metrics.tmHeight / 2;
    DrawFrame(dc, frame, colours.shadow);
    if (!label.empty()) {
      SIZE size{};
      GetTextExtentPoint32(dc, label.data(), length, &size);
      RECT title{client.left + Scale(6), client.top, client.left + Scale(6) + size.cx + 2 * TextMargin(),
                 client.top + metrics.tmHeight};
      // Painted after the frame to wipe out the stretch of line behind the title.
      FillRect(dc, &title, brush);
      DrawControlText(dc, label, title, DT_CENTER | DT_SINGLELINE | DT_VCENTER, enabled);
    }
  } else if (IsCheck(type) || IsRadio(type)) {
    const int box_size = CheckBoxSize();
    const bool left_text = (style & BS_LEFTTEXT) != 0;
    const int top = (client.bottom - box_size) / 2;
    const int left = left_text ? client.right - box_size : client.left;
    const RECT box{left, top, left + box_size, top + box_size};
    const COLORREF mark = enabled ? colours.text : colours.disabled_text;
    if (IsRadio(type)) {
      const HPEN pen = CreatePen(PS_SOLID, FrameWidth(), mark);
      const HGDIOBJ old_pen = SelectObject(dc, pen);
      const HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(COLOR_WINDOW));
      Ellipse(dc, box.left, box.top, box.right, box.bottom);
      if (state & BST_CHECKED) {
        // A box of 16 gives an inset of 5, so the dot spans 5 to 11.
        const int inset = box_size / 4 + 1;
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Ellipse(dc, box.left + inset, box.top + inset, box.right - inset, box.bottom - inset);
      }
      // Both old objects go back first, since a pen still selected into a DC must not be deleted.
      SelectObject(dc, old_brush);
      SelectObject(dc, old_pen);
      DeleteObject(pen);
    } else {
      FillSolid(dc, box, colours.window);
      DrawFrame(dc, box, mark);
      if ((state & kCheckMask) == BST_CHECKED) DrawCheckMark(dc, box, mark);
      if ((state & kCheckMask) == BST_INDETERMINATE) {
        const int inset = box_size / 4;
        FillSolid(dc, {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset}, colours.shadow);
      }
    }
    const int gap = Scale(4);
    RECT area = left_text ? RECT{client.left, client.top, box.left - gap, client.bottom}
                          : RECT{box.right + gap, client.top, client.right, client.bottom};
    UINT format = DT_SINGLELINE | DT_VCENTER;
    // Replaces the whole format, because DT_VCENTER works only together with DT_SINGLELINE.
    if (style & BS_MULTILINE) format = DT_WORDBREAK;
    DrawControlText(dc, label, area, format, enabled);
    if (state & kFocused) {
      SIZE size{};
      GetTextExtentPoint32(dc, label.data(), length, &size);
      const int y = (client.bottom - size.cy) / 2;
      // Follows the measured text but stops at the area's right edge when the label is wider than
      // its room.
      DrawFocus(dc, {area.left - 1, y - 1, std::min(area.left + size.cx + 1, area.right), y + size.cy + 1});
    }
  } else {
    const bool pushed = (state & kPushed) != 0;
    // Comes before the frames, which the fill would otherwise cover.
    if (pushed) FillSolid(dc, client, colours.highlight);
    DrawFrame(dc, client, enabled ? colours.frame : colours.disabled_text);
    if (type == BS_DEFPUSHBUTTON) {
      const int w = FrameWidth();
      // A second frame just inside the first gives the default button a border of double width.
      DrawFrame(dc, {client.left + w, client.top + w, client.right - w, client.bottom - w}, colours.frame);
    }
    if (style & (BS_ICON | BS_BITMAP)) {
      DrawImage(dc, hwnd, client);
    } else {
      if (pushed) SetTextColor(dc, colours.highlight_text);
      UINT format = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
      // BS_CENTER is the left and right bits together, so both set or neither set leaves the text
      // centred.
      if ((style & BS_CENTER) == BS_LEFT) format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
      else if ((style & BS_CENTER) == BS_RIGHT) format = DT_RIGHT | DT_SINGLELINE | DT_VCENTER;
      if (style & BS_MULTILINE) format = (format & ~DT_SINGLELINE) | DT_WORDBREAK;
      RECT area = client;
      area = Inset(area, TextMargin() + FrameWidth(), 0);
      DrawControlText(dc, label, area, format, enabled);
    }
    if (state & kFocused) {
      RECT focus = client;
      // Leaves room for both frames of a default button and one pixel more: 3 on each side when a
      // frame is 1 wide.
      focus = Inset(focus, 2 * FrameWidth() + 1, 2 * FrameWidth() + 1);
      DrawFocus(dc, focus);
    }
  }
  SelectObject(dc, old_font);
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Tells the dialog manager which buttons can take over the default role and which are radio
    // buttons, and keeps group boxes out as static.
    case WM_GETDLGCODE: {
      const DWORD type = Type(hwnd);
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      return DLGC_BUTTON;
    }
    case WM_SETFONT:
      SetWindowLongPtr(hwnd, kFontSlot, static_cast<LONG_PTR>(wp));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtr(hwnd, kFontSlot);
    case BM_GETCHECK:
      return State(hwnd) & kCheckMask;
    case BM_SETCHECK:
      // Other types ignore the message, so a push button never gains check bits.
      if (IsCheck(Type(hwnd)) || IsRadio(Type(hwnd))) SetCheck(hwnd, static_cast<LONG_PTR>(wp));
      return 0;
    case BM_GETSTATE:
      return State(hwnd);
    case BM_SETSTATE:
      SetState(hwnd, wp ? (State(hwnd) | kPushed) : (State(hwnd) & ~kPushed));
      return 0;
    case BM_SETSTYLE:
      // Swaps the low 16 bits, where the button styles live, and keeps the window styles above
      // them.
      SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((GetWindowLong(hwnd, GWL_STYLE) & ~0xFFFF) | (wp & 0xFFFF)));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_CLICK:
      Click(hwnd);
      return 0;
    case BM_GETIMAGE:
      return GetWindowLongPtr(hwnd, kImageSlot);
    case BM_SETIMAGE: {
      // Hands the previous image back to the caller, as the button doesn't delete an image it is
      // given.
      const LONG_PTR old = SetWindowLongPtr(hwnd, kImageSlot, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps moves and the release coming here when the pointer leaves the button, which
      // the two handlers below rely on.
      SetCapture(hwnd);
      if (Type(hwnd) != BS_GROUPBOX) SetFocus(hwnd);
      // Reads the state again after SetFocus, whose WM_SETFOCUS has by then added the focus bit.
      SetState(hwnd, State(hwnd) | kPushed);
      return 0;
    case WM_MOUSEMOVE:
      if (GetCapture() == hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        // Dragging out lifts the button and dragging back presses it again, so a release outside
        // doesn't click.
        SetState(hwnd, Contains(client, at) ? (State(hwnd) | kPushed) : (State(hwnd) & ~kPushed));
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      ReleaseCapture();
      // The pushed bit is read before it is cleared, since it decides whether this release is a
      // click. Click comes last, with capture and state already settled, because the parent's
      // handler may open a dialog or destroy this window.
      const bool pushed = (State(hwnd) & kPushed) != 0;
      SetState(hwnd, State(hwnd) & ~kPushed);
      if (pushed && Type(hwnd) != BS_GROUPBOX) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE) SetState(hwnd, State(hwnd) | kPushed);
      return 0;
    case WM_KEYUP:
      // A release counts only if the press is still held here; a space pressed in another control
      // or cancelled by a loss of focus does nothing.
      if (wp == VK_SPACE && (State(hwnd) & kPushed)) {
        SetState(hwnd, State(hwnd) & ~kPushed);
        Click(hwnd);
      }
      return 0;
    case WM_SETFOCUS:
      SetState(hwnd, State(hwnd) | kFocused);
      if (GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Dropping the pushed bit along with focus cancels a press that is under way.
      SetState(hwnd, State(hwnd) & ~(kFocused | kPushed));
      if (GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // Stores the new text first, so the repaint picks it up.
      const LRESULT result = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_ERASEBKGND:
      // Claims the erase as done, since painting covers the client area itself and a separate
      // erase would flicker.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(hwnd, &paint);
      PaintButton(hwnd, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

// The initializer runs at program start for its side effect of adding the class; the extra bytes
// it asks for must cover all the slots above.
const bool kRegistered = AddStandardClass({.name = u"BUTTON", .proc = &ButtonProc, .window_extra = kExtraBytes});

}  // namespace
}  // namespace ce::controls
