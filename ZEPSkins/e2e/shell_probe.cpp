// A stand-in for ZEPShell's window in the end-to-end tests: a window of class
// "MorvixDesktopWindow" that appends a line to "\Temp\shell_probe.log" for every "ZEP_ReloadConfig"
// it receives, and ends after the first.
#include <string>

#include "ce/winmain.h"
#include "windows.h"

namespace {

UINT reload_message = 0;

void Append(const std::string& line) {
  CreateDirectory(u"\\Temp", nullptr);
  HANDLE file = CreateFile(u"\\Temp\\shell_probe.log", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  // OPEN_ALWAYS keeps an existing log but starts at its first byte, so without this move a new
  // line would overwrite the old ones.
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // RegisterWindowMessage returns 0 on failure, which equals WM_NULL; the second test keeps a
  // WM_NULL from being logged as a reload.
  if (message == reload_message && reload_message != 0) {
    Append("reload " + std::to_string(wParam) + " " + std::to_string(lParam) + "\n");
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  // Registered before the window exists, so ProbeProc knows the number from its first message on.
  // Programs that register the same string get the same number.
  reload_message = RegisterWindowMessage(u"ZEP_ReloadConfig");
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.lpszClassName = u"MorvixDesktopWindow";
  if (!RegisterClass(&wc)) return 1;
  HWND window = CreateWindowEx(0, u"MorvixDesktopWindow", u"Desktop", WS_VISIBLE, 0, 0, 1, 1, nullptr, nullptr,
                               instance, nullptr);
  if (!window) return 1;
  // Written after the window is created, so whoever reads "ready" in the log can already find the
  // window.
  Append("ready\n");
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  DestroyWindow(window);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
