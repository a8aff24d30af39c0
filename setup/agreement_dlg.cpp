/*
 * Fills and paints the licence dialog. OnInitDialog sets up the menu bar, the title font and the
 * texts; afterwards OnMessage paints the title band and colours the static controls. The same font
 * serves the controls and the painted band. Accepting and declining are the command numbers the
 * constructor hands to the base class.
 */
#include "setup/agreement_dlg.h"

#include <string>

#include "foundation/handles/gdi_handles.h"

namespace {

constexpr COLORREF kTitleColour = RGB(7, 6, 110);
constexpr char16_t kTitle[] = u"End-User License Agreement";

// The date the library was built, as "Dec 17 2026".
std::u16string BuildDate() {
  const std::string date = __DATE__;  // "Mmm dd yyyy", the day padded with a blank
  std::u16string text;
  for (std::size_t i = 0; i < date.size(); ++i) {
    // Index 4 is the first place of the day: "Dec  7 2026" becomes "Dec 7 2026".
    if (i == 4 && date[i] == ' ') continue;
    text += static_cast<char16_t>(date[i]);
  }
  return text;
}

// Adding 48, half of 96, rounds to the nearest pixel: 21 at 131 dpi is 28.66 and gives 29, where
// plain division gives 28.
int Scaled(int pixels, int dpi) { return (pixels * dpi + 48) / 96; }

}  // namespace

AgreementDlg::AgreementDlg(HINSTANCE setupModule, bool largeIcons)
    : CDialogWnd(kAgreementDialog, kAgreementDialog, kAgreementDialog), largeIcons_(largeIcons) {
  module = setupModule;
  okCommand = kAgreementAccept;
  cancelCommand = kAgreementDecline;
}

void AgreementDlg::OnInitDialog() {
  CreateMenuBar(module, kAgreementMenu, 0, 0);
  AddAnchor(GetDlgItem(hwnd, kAgreementTextBox), kAnchorFill);
  const HDC dc = GetDC(hwnd);
  font_.textColor = kTitleColour;
  font_.Create(u"Tahoma", largeIcons_ ? 7 : 8, kFontBold, 1, dc);
  ReleaseDC(hwnd, dc);
  for (const int id : {kAgreementTitleText, kAgreementDateText}) {
    // WM_SETFONT does not hand over ownership, so the font is a member and not a local of this
    // method.
    SendDlgItemMessage(hwnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetHandle()), FALSE);
  }
  SetDlgItemText(hwnd, kAgreementDateText, BuildDate().c_str());
  ShowAgreementText();
}

// The resource is 8-bit text of the system code page with no terminating zero.
void AgreementDlg::ShowAgreementText() {
  const HRSRC found = FindResource(module, MAKEINTRESOURCE(kAgreementText), u"LICENSE");
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!bytes) {
    MessageBox(hwnd, u"Resource Error", u"", MB_OK);
    return;
  }
  const int size = static_cast<int>(SizeofResource(module, found));
  // The first call measures and the second converts. With an explicit size no terminating zero is
  // counted; the string supplies the one SetDlgItemText needs.
  const int length = MultiByteToWideChar(CP_ACP, 0, bytes, size, nullptr, 0);
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes, size, text.data(), length);
  SetDlgItemText(hwnd, kAgreementTextBox, text.c_str());
}

void AgreementDlg::Paint(HWND window) {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(window, &paint);
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_STATIC));
  RECT client{};
  GetClientRect(window, &client);
  const int bandBottom = Scaled(21, GetDeviceCaps(dc, LOGPIXELSY));
  RECT band{Scaled(13, GetDeviceCaps(dc, LOGPIXELSX)), 0, client.right, bandBottom};
  font_.DrawText(dc, kTitle, band, DT_SINGLELINE | DT_VCENTER | DT_LEFT, true);
  MoveToEx(dc, 0, bandBottom, nullptr);
  LineTo(dc, client.right, bandBottom);
  EndPaint(window, &paint);
}

LRESULT AgreementDlg::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    Paint(window);
    return 1;
  }
  if (message != WM_CTLCOLORSTATIC) return 0;
  // The texts lie on the dialog's own face; the name and the date in the title's colour. The
  // agreement's text box keeps its white.
  const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
  // A read-only edit control sends WM_CTLCOLORSTATIC as well, so the box has to be told apart from
  // the labels.
  if (id == kAgreementTextBox) return 0;
  const auto dc = reinterpret_cast<HDC>(wParam);
  if (id == kAgreementTitleText || id == kAgreementDateText) SetTextColor(dc, kTitleColour);
  // The colour behind the letters must match the returned brush, or the text would stand in blocks
  // of another shade.
  SetBkColor(dc, GetSysColor(COLOR_STATIC));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_STATIC));
}

void AgreementDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAgreementTextBox && HIWORD(wParam) == EN_SETFOCUS) {
    // The range 0 to -1 selects the whole text.
    SendMessage(reinterpret_cast<HWND>(lParam), EM_SETSEL, 0, -1);
  }
}
