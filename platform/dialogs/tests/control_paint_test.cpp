// What controls paint, read back from the screen after the dialog has drawn.
#include <gtest/gtest.h>

#include "dialogs/template_writer.h"
#include "windows.h"

namespace {

constexpr WORD kLabel = 10;
constexpr WORD kOwnerDrawn = 11;
constexpr WORD kEdit = 12;
constexpr COLORREF kLabelBackground = RGB(255, 0, 0);
constexpr COLORREF kOwnerColour = RGB(0, 0, 255);

// The label's background brush; it must outlive the dialog, which may ask for it at each paint.
HBRUSH g_red = nullptr;
bool g_owner_drew = false;

INT_PTR PaintingProc(HWND, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CTLCOLORSTATIC:
      // The read-only edit sends this message too, so the id check keeps the red brush to the
      // label.
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lp)) != kLabel) return FALSE;
      return reinterpret_cast<INT_PTR>(g_red);
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlType != ODT_BUTTON || item->CtlID != kOwnerDrawn) return FALSE;
      const HBRUSH blue = CreateSolidBrush(kOwnerColour);
      FillRect(item->hDC, &item->rcItem, blue);
      DeleteObject(blue);
      g_owner_drew = true;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void Drain() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

COLORREF ScreenPixel(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// Each channel may differ by up to 11 either way: 244 matches 255, 243 does not.
bool Near(COLORREF a, COLORREF b) {
  auto close = [](int x, int y) { return x - y < 12 && y - x < 12; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) && close(GetBValue(a), GetBValue(b));
}

// In screen coordinates, as ScreenPixel expects.
POINT CentreOf(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(ControlPaintTest, ParentColoursAndOwnerDrawingReachTheScreen) {
  g_red = CreateSolidBrush(kLabelBackground);
  ce::dialogs::TemplateWriter writer(WS_POPUP | WS_VISIBLE | DS_SETFONT, {10, 10, 150, 110}, u"Paint");
  // The text is empty so that the centre pixel shows the background and not part of a letter.
  writer.AddItem(0x82, SS_LEFT, {5, 5, 135, 25}, kLabel, u"");
  writer.AddItem(0x80, BS_OWNERDRAW, {5, 30, 135, 50}, kOwnerDrawn, u"");
  writer.AddItem(0x81, WS_BORDER | ES_READONLY, {5, 60, 135, 74}, kEdit, u"read only");
  const HWND dialog = CreateDialogIndirectParam(nullptr, writer.get(), nullptr, &PaintingProc, 0);
  ASSERT_NE(dialog, nullptr);
  // RDW_UPDATENOW has the dialog and its children painted before the call returns, so the pixels
  // can be read without waiting for a paint message.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Drain();

  const POINT label = CentreOf(GetDlgItem(dialog, kLabel));
  EXPECT_TRUE(Near(ScreenPixel(label.x, label.y), kLabelBackground)) << std::hex << ScreenPixel(label.x, label.y);
  const POINT owner = CentreOf(GetDlgItem(dialog, kOwnerDrawn));
  EXPECT_TRUE(g_owner_drew);
  EXPECT_TRUE(Near(ScreenPixel(owner.x, owner.y), kOwnerColour));
  // The read-only edit asks for the static colour, which the dialog leaves to the look: white.
  RECT edit{};
  GetWindowRect(GetDlgItem(dialog, kEdit), &edit);
  // The right and bottom edges are exclusive, so the last pixel is at minus 1; minus 3 lies two
  // pixels further in, past the border and far from the left-aligned text. The top left corner
  // below is the border itself.
  EXPECT_TRUE(Near(ScreenPixel(edit.right - 3, edit.bottom - 3), GetSysColor(COLOR_WINDOW)));
  EXPECT_TRUE(Near(ScreenPixel(edit.left, edit.top), GetSysColor(COLOR_WINDOWFRAME)));

  DestroyWindow(dialog);
  Drain();
  // Deleted last, once no window can paint with it.
  DeleteObject(g_red);
}

}  // namespace
