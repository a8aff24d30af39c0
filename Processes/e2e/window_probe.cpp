// A device program for the end-to-end tests, with one top-level window:
//   "hang"   its window procedure falls asleep at once and never answers again (class "HungProbe");
//   "listen" it counts the WM_HIBERNATE it gets in HKCU "Software\Morvix Tests" "Hibernated"
//            (class "HibernateProbe").
#include <string_view>

#include <windows.h>

#include "ce/winmain.h"

namespace {

constexpr UINT kFallAsleep = WM_APP + 1;
constexpr char16_t kKey[] = u"Software\\Morvix Tests";

void CountHibernate() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) != ERROR_SUCCESS) return;
  DWORD count = 0;
  DWORD size = sizeof(count);
  DWORD type = 0;
  RegQueryValueEx(key, u"Hibernated", nullptr, &type, reinterpret_cast<LPBYTE>(&count), &size);
  ++count;
  RegSetValueEx(key, u"Hibernated", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
  RegCloseKey(key);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kFallAsleep:
      for (;;) Sleep(INFINITE);
    case WM_HIBERNATE:
      CountHibernate();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  const bool hang = commandLine && std::u16string_view(commandLine).find(u"hang") != std::u16string_view::npos;
  const LPCWSTR className = hang ? u"HungProbe" : u"HibernateProbe";
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = className;
  RegisterClass(&windowClass);
  const HWND window =
      CreateWindowEx(0, className, className, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  if (hang) PostMessage(window, kFallAsleep, 0, 0);
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
