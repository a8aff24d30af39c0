// A device program for the shell's end-to-end tests ("\Windows\shellprobe.exe"). Its command line
// names what it does:
//   form             a dialog between the task bar and a menu bar made from a menu resource, with
//                    a button, an edit that asks for the input panel, and the hold gesture on its
//                    background; it logs what it hears and answers the messages of shell_probe_ids.h
//   execute FILE     ShellExecuteEx of FILE, then ends: 0 when the shell started it
// Everything it hears goes to the device log under "shellprobe".
#include <string>

#include "aygshell.h"
#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "shell_probe_ids.h"
#include "shellapi.h"
#include "sipapi.h"
#include "windows.h"

namespace {

// The tests look for this same colour in screenshots to tell the form from what covers it, so the
// two values have to change together.
constexpr COLORREF kFormColour = RGB(0x00, 0xC0, 0x40);
// Together with the id this names the notification; adding and removing must use the same pair.
constexpr CLSID kNotificationClass = {0x5EE1F00D, 0x1234, 0x4321, {1, 2, 3, 4, 5, 6, 7, 8}};

void Log(const std::string& text) { ce::AppendDeviceLog("shellprobe", text); }

// The order and commas are those ParseRect reads on the test's side, for example "0,52,480,588".
std::string RectText(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// Made once and kept for the life of the process, because the dialog asks for it at each repaint
// and does not take ownership.
HBRUSH FormBrush() {
  static HBRUSH brush = CreateSolidBrush(kFormColour);
  return brush;
}

void RenameLeftKey(HWND dialog) {
  WCHAR text[] = u"Finished";
  TBBUTTONINFO info{};
  info.cbSize = sizeof info;
  // With only the text in the mask the button's other properties stay as they are, and without
  // TBIF_BYINDEX the button is found by its command id.
  info.dwMask = TBIF_TEXT;
  info.pszText = text;
  const bool done = SendMessage(SHFindMenuBar(dialog), TB_SETBUTTONINFO, IDM_DONE, reinterpret_cast<LPARAM>(&info));
  Log(done ? "left key renamed" : "left key not renamed");
}

void Notify(HWND dialog) {
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof data;
  data.dwID = shell_probe::kNotificationId;
  data.npPriority = SHNP_INFORM;
  data.clsid = kNotificationClass;
  // The sink receives the notification's events as WM_NOTIFY, with lParam below handed back in
  // NMSHN.
  data.hwndSink = dialog;
  data.pszTitle = u"Reminder";
  data.pszHTML = u"<html><body>Meeting at <b>ten</b></body></html>";
  data.lParam = shell_probe::kNotificationCookie;
  Log("notification added " + std::to_string(SHNotificationAdd(&data)));
}

// Fits the form above the input panel, or gives it the room back, as the system's dialogs do.
void FitAbovePanel(HWND dialog) {
  SIPINFO info{};
  info.cbSize = sizeof info;
  if (!SipGetInfo(&info)) return;
  RECT rect{};
  GetWindowRect(dialog, &rect);
  // Only the bottom edge moves: with the form's top at 52 and the visible desktop ending at 400,
  // the new height is 348.
  MoveWindow(dialog, rect.left, rect.top, rect.right - rect.left, info.rcVisibleDesktop.bottom - rect.top, TRUE);
  // Read again so that the log tells where the form really ended up, not what was asked for.
  GetWindowRect(dialog, &rect);
  Log(std::string("panel ") + ((info.fdwFlags & SIPF_ON) ? "up " : "down ") + RectText(info.rcSipRect) + " form " +
      RectText(rect));
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      SHINITDLGINFO init{SHIDIM_FLAGS, dialog, SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN | SHIDIF_SIZEDLGFULLSCREEN};
      SHMENUBARINFO bar{};
      bar.cbSize = sizeof bar;
      bar.hwndParent = dialog;
      // Makes nToolBarId name a menu resource instead of a toolbar.
      bar.dwFlags = SHCMBF_HMENU;
      bar.nToolBarId = IDM_SOFTKEYS;
      bar.hInstRes = GetModuleHandle(nullptr);
      const bool ready = SHInitDialog(&init) && SHCreateMenuBar(&bar);
      // The focus goes to the button so that the edit does not call up the panel at once.
      // Returning FALSE below keeps the dialog manager from setting the focus itself.
      SetFocus(GetDlgItem(dialog, IDC_BUTTON));
      RECT field{};
      // Measured after the dialog has been sized, in screen coordinates, since the test taps at
      // this place.
      GetWindowRect(GetDlgItem(dialog, IDC_FIELD), &field);
      Log(std::string(ready ? "form ready" : "form without its bar") + " field " + RectText(field));
      return FALSE;
    }
    case WM_CTLCOLORDLG:
      // WM_CTLCOLORDLG is one of the few messages whose result a dialog procedure returns
      // directly, so the brush handle itself is the return value.
      return reinterpret_cast<INT_PTR>(FormBrush());
    case WM_COMMAND:
      // Logs the edit's whole content after each change, up to 63 characters. Notifications from
      // controls carry the control's handle in lp, so the lp == 0 branch below logs only commands
      // from the menu, the soft keys or a poster.
      if (LOWORD(wp) == IDC_FIELD && HIWORD(wp) == EN_CHANGE) {
        WCHAR text[64] = {};
        GetDlgItemText(dialog, IDC_FIELD, text, 64);
        Log("text " + ce::WideToUtf8(text));
      } else if (LOWORD(wp) == IDCANCEL) {
        DestroyWindow(dialog);
      } else if (lp == 0) {
        Log("command " + std::to_string(LOWORD(wp)));
      }
      return TRUE;
    case WM_LBUTTONDOWN: {
      // The press position is in client coordinates, as the window given beside it requires.
      SHRGINFO gesture{sizeof gesture, dialog, {LOWORD(lp), HIWORD(lp)}, SHRG_RETURNCMD};
      Log("gesture " + std::to_string(SHRecognizeGesture(&gesture)));
      return TRUE;
    }
    case WM_SETTINGCHANGE:
      if (wp == SPI_SETSIPINFO) FitAbovePanel(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const auto* info = reinterpret_cast<const NMSHN*>(lp);
      // Other senders share only the NMHDR at the front, so the code is checked before the shell's
      // own lParam is read.
      if (info->hdr.code == SHNN_ACTIVATE || info->hdr.code == SHNN_SHOW || info->hdr.code == SHNN_DISMISS) {
        Log("notification " + std::to_string(static_cast<int>(info->hdr.code)) + " id " +
            std::to_string(info->hdr.idFrom) + " cookie " + std::to_string(info->lParam));
      }
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      // Withdrawn before the program ends, so no notification stays behind with a window that no
      // longer exists as its sink.
      SHNotificationRemove(&kNotificationClass, shell_probe::kNotificationId);
      PostQuitMessage(0);
      return TRUE;
    default:
      if (msg == shell_probe::kRenameLeftKey) {
        RenameLeftKey(dialog);
        return TRUE;
      }
      if (msg == shell_probe::kNotify) {
        Notify(dialog);
        return TRUE;
      }
      return FALSE;
  }
}

int RunForm() {
  SHInitExtraControls();
  HWND dialog = CreateDialog(GetModuleHandle(nullptr), MAKEINTRESOURCE(IDD_FORM), nullptr, FormProc);
  if (!dialog) return 1;
  SetForegroundWindow(dialog);
  MSG msg;
  // GetMessage gives 0 for WM_QUIT and -1 for an error; "> 0" ends the loop on both.
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    // Messages can still arrive after the dialog is destroyed, hence the IsWindow test.
    // IsDialogMessage is what makes Tab move the focus from the edit to the button.
    if (!IsWindow(dialog) || !IsDialogMessage(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  return 0;
}

int Execute(const std::u16string& file) {
  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  // Asks for the process handle, which then belongs to this function and is closed below; it can
  // be null even on success.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = file.c_str();
  info.nShow = SW_SHOW;
  const bool started = ShellExecuteEx(&info);
  Log("executed " + ce::WideToUtf8(file) + (started ? " started " : " failed ") +
      std::to_string(reinterpret_cast<INT_PTR>(info.hInstApp)));
  if (info.hProcess) CloseHandle(info.hProcess);
  return started ? 0 : 1;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string line = command_line ? command_line : u"";
  if (line == u"form") return RunForm();
  constexpr std::u16string_view kExecute = u"execute ";
  // Everything after "execute " is the file, spaces included, so "execute \My Documents" opens \My
  // Documents. Any other command line ends with 2, apart from the 1 of a failed start.
  if (line.starts_with(kExecute)) {
    return Execute(line.substr(kExecute.size()));
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
