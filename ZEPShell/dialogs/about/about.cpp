/*
 * Fills the about box with a menu bar and the version text, and paints its background in the
 * system's static colour.
 */
#include "dialogs/about/about.h"

#include "dialogs/about/version_line.h"
#include "foundation/version/version_reader.h"

About::About() : CDialogWnd(kAboutDialogTemplate, kAboutDialogTemplate, kAboutDialogTemplate) {
  okCommand = kAboutDoneCommand;
  cancelCommand = kAboutCancelCommand;
}

void About::OnInitDialog() {
  CreateMenuBar(module, kAboutMenu, 0, 0);
  // The running program's own file.
  const CVersionReader version(nullptr);
  SetDlgItemText(hwnd, kAboutVersionText, VersionLine(version).c_str());
}

LRESULT About::OnMessage(HWND window, UINT message, WPARAM, LPARAM) {
  if (message != WM_PAINT) return 0;
  PAINTSTRUCT paint{};
  // BeginPaint also marks the area as painted; without it WM_PAINT would keep coming.
  const HDC dc = BeginPaint(window, &paint);
  FillRect(dc, &paint.rcPaint, GetSysColorBrush(COLOR_STATIC));
  EndPaint(window, &paint);
  return 1;
}
