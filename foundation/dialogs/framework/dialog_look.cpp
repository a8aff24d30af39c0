/*
 * Supplies the dialogs' fonts and paints their title band. The font makers pick face and size
 * together by looking for the font's file, and PaintTitleBandAbove wraps DrawTitleBand in one
 * complete paint cycle, with the band's height taken from the control beneath it.
 */
#include "foundation/dialogs/framework/dialog_look.h"

#include <string>

#include "foundation/drawing/gradients.h"
#include "foundation/files/file_system.h"
#include "foundation/handles/gdi_handles.h"

namespace foundation::dialogs {
namespace {

constexpr char16_t kTitleFace[] = u"HelveticaNeue LT 35 Thin";
constexpr char16_t kTitleFaceFile[] = u"\\windows\\HelveticaNeue LT 35 Thin.ttf";
constexpr char16_t kRowFace[] = u"Helvetica Neue OTS";
constexpr char16_t kRowFaceFile[] = u"\\windows\\HelveticaNeueOTS.TTF";
constexpr char16_t kFallbackFace[] = u"Tahoma";
constexpr int kClearType = 1;

int ScreenDpi(int index) {
  const ScreenDC screen;
  return GetDeviceCaps(screen.get(), index);
}

}  // namespace

void CreateTitleFont(Font& font) {
  // The file is checked because GDI quietly substitutes another face for a missing name, and the
  // size would then not suit it.
  const bool installed = FileExists(kTitleFaceFile);
  font.Create(installed ? kTitleFace : kFallbackFace, installed ? 14 : 12, 0, kClearType);
  font.textColor = RGB(0, 0, 0);
}

void CreateRowFont(Font& font, int size, int tahomaSize, int style) {
  const bool installed = FileExists(kRowFaceFile);
  font.Create(installed ? kRowFace : kFallbackFace, installed ? size : tahomaSize, style, kClearType);
}

void DrawTitleBand(HDC dc, const RECT& update, int width, int bandBottom, const Font& titleFont,
                   std::u16string_view title) {
  // Fills first and draws the band over it, so the part of the update area below the band gets the
  // plain background.
  FillRect(dc, &update, GetSysColorBrush(COLOR_STATIC));
  // The halves share this edge, so no row is left out: a band of 45 splits into 0 to 22 and 22 to
  // 45.
  const int middle = bandBottom / 2;
  DrawGradient(dc, RECT{0, 0, width, middle}, RGB(0xFE, 0xFB, 0xFE), RGB(0xE7, 0xE3, 0xE7), true);
  DrawGradient(dc, RECT{0, middle, width, bandBottom}, RGB(0xDC, 0xD8, 0xDC), RGB(0xC4, 0xBF, 0xC4), true);
  RECT band{0, 0, width, bandBottom};
  // A string_view need not end in a zero, which c_str guarantees.
  const std::u16string text(title);
  titleFont.DrawText(dc, text.c_str(), band, DT_CENTER | DT_VCENTER | DT_SINGLELINE, true);
}

void PaintTitleBandAbove(HWND dialog, HWND below, const Font& titleFont, std::u16string_view title) {
  PAINTSTRUCT paint{};
  // BeginPaint also marks the area as painted; without it Windows would keep sending WM_PAINT.
  const HDC dc = BeginPaint(dialog, &paint);
  RECT client{};
  GetClientRect(dialog, &client);
  RECT field{};
  GetWindowRect(below, &field);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&field), 2);
  DrawTitleBand(dc, paint.rcPaint, client.right, field.top, titleFont, title);
  EndPaint(dialog, &paint);
}

int ScaleX(int n) { return ScalePixels(n, ScreenDpi(LOGPIXELSX)); }
int ScaleY(int n) { return ScalePixels(n, ScreenDpi(LOGPIXELSY)); }

}  // namespace foundation::dialogs
