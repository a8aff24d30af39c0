// STATIC: text (left, centred, right), an icon, a bitmap, or drawn by its owner.
#include "ce/controls.h"
#include "controls/look.h"
#include "controls/standard_classes.h"

namespace ce::controls {
namespace {

// Byte offsets into the window's extra bytes: the image handle comes first, then the font handle.
// The registered extra size must cover both slots.
constexpr int kImageSlot = 0;
constexpr int kFontSlot = sizeof(LONG_PTR);
constexpr int kExtraBytes = 2 * sizeof(LONG_PTR);

// The type is a number within the masked bits, not a set of flags, so callers compare it with ==
// after masking.
DWORD Type(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & SS_TYPEMASK; }

SIZE BitmapSize(HANDLE bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObject(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {0, 0};
  // A monochrome icon has no colour bitmap, so its mask is measured instead. GetIconInfo hands
  // over new bitmaps that the caller must delete, which has to wait until the size is read.
  const SIZE size = BitmapSize(info.hbmColor ? info.hbmColor : info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return size;
}

void PaintStatic(HWND hwnd, HDC dc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const DWORD type = Type(hwnd);
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  // An owner-drawn control returns before the background is filled, so the parent has to paint the
  // whole client area.
  if (type == SS_OWNERDRAW) {
    DRAWITEMSTRUCT item{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, ODA_DRAWENTIRE, 0, hwnd, dc, client, 0};
    if (!IsWindowEnabled(hwnd)) item.itemState |= ODS_DISABLED;
    SendMessage(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    return;
  }
  const HBRUSH brush = ControlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, brush);
  const auto image = reinterpret_cast<HANDLE>(GetWindowLongPtr(hwnd, kImageSlot));
  const bool centre = (style & SS_CENTERIMAGE) != 0;
  if (type == SS_ICON) {
    const SIZE size = IconSize(static_cast<HICON>(image));
    // The client rectangle starts at 0, so its right edge is its width: a 32-pixel icon in a
    // 100-pixel control goes to x 34. A larger image gets a negative start and is cut on both
    // sides.
    const int x = centre ? (client.right - size.cx) / 2 : 0;
    const int y = centre ? (client.bottom - size.cy) / 2 : 0;
    if (image) DrawIconEx(dc, x, y, static_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  if (type == SS_BITMAP) {
    const SIZE size = BitmapSize(image);
    if (!image) return;
    HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, image);
    BitBlt(dc, centre ? (client.right - size.cx) / 2 : 0, centre ? (client.bottom - size.cy) / 2 : 0, size.cx, size.cy,
           source, 0, 0, SRCCOPY);
    // The image must be out of the memory DC before that DC is deleted. The bitmap itself is left
    // alone, as the control doesn't own it.
    SelectObject(source, old);
    DeleteDC(source);
    return;
  }
  // Painting shows at most 511 characters, as one place goes to the terminator.
  WCHAR text[512];
  const int length = GetWindowText(hwnd, text, 512);
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  if (type == SS_CENTER) format |= DT_CENTER;
  else if (type == SS_RIGHT) format |= DT_RIGHT;
  else if (type == SS_LEFTNOWORDWRAP) format = DT_SINGLELINE | DT_EXPANDTABS;
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works only on a single line, so word breaking has to go; the horizontal alignment
  // stays.
  if (centre) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  const HGDIOBJ old_font = SelectObject(dc, ControlFont(hwnd));
  DrawControlText(dc, {text, static_cast<std::size_t>(length)}, client, format, IsWindowEnabled(hwnd) != FALSE);
  SelectObject(dc, old_font);
}

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_SETFONT:
      SetWindowLongPtr(hwnd, kFontSlot, static_cast<LONG_PTR>(wp));
      if (LOWORD(lp)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtr(hwnd, kFontSlot);
    case STM_SETICON:
    case STM_SETIMAGE: {
      // STM_SETICON carries the handle in wp and STM_SETIMAGE in lp. The previous handle goes back
      // to the sender and isn't deleted here, so freeing it is up to the sender.
      const LONG_PTR image = msg == STM_SETICON ? static_cast<LONG_PTR>(wp) : lp;
      const LONG_PTR old = SetWindowLongPtr(hwnd, kImageSlot, image);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return GetWindowLongPtr(hwnd, kImageSlot);
    case WM_LBUTTONDOWN:
      if (GetWindowLong(hwnd, GWL_STYLE) & SS_NOTIFY) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: {
      // The default procedure runs first so that the repaint sees the new text or enabled state.
      const LRESULT result = DefWindowProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_ERASEBKGND:
      // Claims the erase as done, since painting fills the background itself; this avoids a flash
      // between the two.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(hwnd, &paint);
      PaintStatic(hwnd, dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

const bool kRegistered = AddStandardClass({.name = u"STATIC", .proc = &StaticProc, .window_extra = kExtraBytes});

}  // namespace
}  // namespace ce::controls
