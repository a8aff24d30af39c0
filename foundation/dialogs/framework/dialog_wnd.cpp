/*
 * Carries a dialog from template to result. DoModal passes the object as the creation parameter,
 * Initialise stores it in the window, and CDialogWndProc fetches it from there for every later
 * message. Commands and key releases reach OnOK or OnCancel, and the dialog ends only when these
 * return true. Other messages go on to the derived dialog's OnMessage.
 */
#include "foundation/dialogs/framework/dialog_wnd.h"

#include <aygshell.h>

#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/system/display.h"

CDialogWnd::CDialogWnd(int defaultTemplate, int squareTemplate, int landscapeTemplate)
    : templates{defaultTemplate, squareTemplate, landscapeTemplate}, module(GetModuleHandle(nullptr)) {}

CDialogWnd::~CDialogWnd() = default;

bool CDialogWnd::DoModal(HWND parent) {
  // Tested before the guard below is made, so a dialog refused during CloseAll is not counted as
  // an open loop.
  if (foundation::dialogs::ModalLoop::Closing()) return false;
  // Lives until DoModal returns, so work queued by CloseAll runs after the focus is restored and
  // the result is settled.
  const foundation::dialogs::ModalLoop loop;
  focusBefore = GetFocus();
  currentTemplate = foundation::dialogs::ChooseTemplate(templates, GetScreenWidth(), GetScreenHeight());
  const HRSRC found = FindResource(module, MAKEINTRESOURCE(currentTemplate), RT_DIALOG);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* dialog = loaded ? static_cast<LPCDLGTEMPLATE>(LockResource(loaded)) : nullptr;
  if (!dialog) return false;
  const INT_PTR result = DialogBoxIndirectParam(module, dialog, parent, CDialogWndProc, reinterpret_cast<LPARAM>(this));
  hwnd = nullptr;
  if (parent) SetForegroundWindow(parent);
  // The earlier focus window may have been destroyed while the dialog ran.
  if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result == IDOK;
}

INT_PTR CDialogWnd::Initialise(HWND window, WPARAM wParam, LPARAM lParam) {
  // Comes first because the calls below can send messages to this window, and the dialog procedure
  // drops them until the pointer is stored.
  SetWindowLongPtr(window, GWL_USERDATA, lParam);
  hwnd = window;
  RECT client{};
  GetClientRect(window, &client);
  // Measured before SHInitDialog can enlarge the window, so anchor gaps refer to the template's
  // size.
  initialWidth = client.right - client.left;
  initialHeight = client.bottom - client.top;
  BindControls();

  // A dialog the shell could not make ends at once rather than run without its soft keys.
  DWORD flags = SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN;
  if (fullScreen) flags |= SHIDIF_SIZEDLGFULLSCREEN;
  SHINITDLGINFO init{SHIDIM_FLAGS, window, flags};
  if (!SHInitDialog(&init)) {
    EndDialog(window, IDCANCEL);
    return kDialogInitFailed;
  }
  if (menuBar) {
    SHMENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    bar.hwndParent = window;
    bar.dwFlags = SHCMBF_EMPTYBAR;
    if (!SHCreateMenuBar(&bar)) {
      EndDialog(window, IDCANCEL);
      return kDialogInitFailed;
    }
  }
  // This shell control manages the input panel as edit fields gain and lose focus. At -5, -5 and 5
  // by 5 it ends at the client corner, out of sight.
  CreateWindowEx(0, ce::shell::kSipPreferenceClass, u"", WS_CHILD | WS_VISIBLE, -5, -5, 5, 5, window, nullptr, module,
                 nullptr);
  OnInitDialog();
  // Anchors measured against the template's size follow the full-screen size at once: one size
  // step with the present client size, as a WM_SIZE would bring it.
  GetClientRect(window, &client);
  const LPARAM size =
      MAKELPARAM(static_cast<WORD>(client.right - client.left), static_cast<WORD>(client.bottom - client.top));
  OnSize(LOWORD(size), HIWORD(size));
  OnMessage(window, WM_SIZE, SIZE_RESTORED, size);
  return OnMessage(window, WM_INITDIALOG, wParam, lParam);
}

INT_PTR CDialogWnd::Command(HWND window, WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  // An unset okCommand equals 0xFFFF, which is also the id of unnamed controls; without the first
  // test such a control could press OK.
  if (id == IDOK || (okCommand != kNoCommandId && id == okCommand)) {
    BeforeOK();
    if (OnOK()) EndDialog(window, IDOK);
    return 0;
  }
  if (id == IDCANCEL || (cancelCommand != kNoCommandId && id == cancelCommand)) {
    if (OnCancel()) EndDialog(window, IDCANCEL);
    return 0;
  }
  OnCommand(wParam, lParam);
  return OnMessage(window, WM_COMMAND, wParam, lParam);
}

// Acts only if the last key press this window saw was Enter or Escape, so a release whose press
// went elsewhere, say to a dialog just closed, does nothing.
void CDialogWnd::KeyUp(WPARAM key) {
  if (!enterOrEscape) return;
  if (key == VK_ESCAPE) {
    if (OnCancel()) EndDialog(hwnd, IDCANCEL);
  } else if (key == VK_RETURN) {
    if (OnOK()) EndDialog(hwnd, IDOK);
  }
}

// Only the height changes: a window whose top is 26 with 240 available becomes 214 high.
void CDialogWnd::FitAboveInputPanel() {
  RECT window{};
  GetWindowRect(hwnd, &window);
  MoveWindow(hwnd, window.left, window.top, window.right - window.left, GetAvailableBottom() - window.top, TRUE);
}

void CDialogWnd::ShowActivated() {
  WCHAR title[256] = {};
  GetWindowText(hwnd, title, 256);
  SHFullScreen(hwnd, SHFS_SHOWTASKBAR);
  SHSetNavBarText(hwnd, title);
}

INT_PTR CDialogWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dialog = reinterpret_cast<CDialogWnd*>(lParam);
    return dialog ? dialog->Initialise(window, wParam, lParam) : FALSE;
  }
  auto* dialog = reinterpret_cast<CDialogWnd*>(GetWindowLongPtr(window, GWL_USERDATA));
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored yet.
  if (!dialog) return FALSE;
  switch (message) {
    case WM_SIZE:
      dialog->OnSize(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) dialog->ShowActivated();
      break;
    case WM_SETTINGCHANGE:
      dialog->FitAboveInputPanel();
      break;
    case WM_KEYDOWN:
      dialog->enterOrEscape = wParam == VK_RETURN || wParam == VK_ESCAPE;
      break;
    case WM_KEYUP:
      dialog->KeyUp(wParam);
      break;
    case WM_COMMAND:
      // Returns at once because Command calls OnMessage itself; a break would deliver the message
      // twice.
      return dialog->Command(window, wParam, lParam);
    default:
      break;
  }
  return dialog->OnMessage(window, message, wParam, lParam);
}
