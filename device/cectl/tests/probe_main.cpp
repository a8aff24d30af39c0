// A device program for cectl's end-to-end tests ("\Windows\probe.exe"). Its command line says
// what to do:
//   exit N                              end at once with exit code N
//   window LEFT TOP RIGHT BOTTOM RRGGBB a window of class "ProbeWindow" titled "Probe" painted in
//                                       one colour; it writes "painted" once drawn and each pen
//                                       event ("down X Y", "up X Y", client coordinates) and key
//                                       ("key VK") to the device log, and ends with exit code 7
//                                       when closed
//   call NUMBER                         dials through "phone.dll" (its make-call ordinal) and
//                                       ends when the call has
#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>

#include "ce/phone.h"
#include "ce/registry_broker.h"
#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "windows.h"

namespace {

constexpr char16_t kProbeClass[] = u"ProbeWindow";
constexpr int kClosedExitCode = 7;

void LogPen(const char* what, LPARAM lp) {
  char text[48];
  std::snprintf(text, sizeof text, "%s %d %d", what, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
  ce::AppendDeviceLog("probe", text);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWLP_USERDATA)));
  FillRect(dc, &ps.rcPaint, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
  static bool logged = false;
  if (!logged) ce::AppendDeviceLog("probe", "painted");
  logged = true;
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      LogPen("down", lp);
      return 0;
    case WM_LBUTTONUP:
      LogPen("up", lp);
      return 0;
    case WM_KEYDOWN: {
      const std::string text = "key " + std::to_string(wp);
      ce::AppendDeviceLog("probe", text);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(kClosedExitCode);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

int ShowWindowAndRun(int left, int top, int right, int bottom, unsigned rgb) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.lpszClassName = kProbeClass;
  if (!RegisterClass(&wc)) return 2;
  HWND hwnd = CreateWindowEx(0, kProbeClass, u"Probe", WS_POPUP, left, top, right - left, bottom - top, nullptr,
                             nullptr, nullptr, nullptr);
  if (!hwnd) return 3;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)));
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}

void OnPhoneStatus(HREGNOTIFY, DWORD_PTR event, const PBYTE data, const UINT size) {
  constexpr DWORD kCallInProgress = 0x20000000;
  DWORD status = 0;
  if (data && size == sizeof status) std::memcpy(&status, data, sizeof status);
  if (!(status & kCallInProgress)) SetEvent(reinterpret_cast<HANDLE>(event));
}

int Call(const char16_t* number) {
  HMODULE phone = LoadLibrary(u"phone.dll");
  if (!phone) return 2;
  const auto make_call =
      reinterpret_cast<PFN_PHONEMAKECALL>(GetProcAddress(phone, MAKEINTRESOURCE(kPhoneMakeCallOrdinal)));
  if (!make_call) return 3;
  HANDLE ended = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HREGNOTIFY notify = nullptr;
  if (RegistryNotifyCallback(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", OnPhoneStatus,
                             reinterpret_cast<DWORD_PTR>(ended), nullptr, &notify) != S_OK)
    return 4;
  PHONEMAKECALLINFO info{sizeof(PHONEMAKECALLINFO), PMCF_DEFAULT, number, nullptr, nullptr, nullptr};
  if (make_call(&info) != 0) return 5;
  WaitForSingleObject(ended, INFINITE);
  RegistryCloseNotification(notify);
  CloseHandle(ended);
  return 0;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  constexpr std::u16string_view kCall = u"call ";
  if (const std::u16string_view line = command_line; line.starts_with(kCall))
    return Call(command_line + kCall.size());
  const std::string line = Narrow(command_line);
  int code = 0;
  if (std::sscanf(line.c_str(), "exit %d", &code) == 1) return code;
  int left = 0, top = 0, right = 0, bottom = 0;
  unsigned rgb = 0;
  if (std::sscanf(line.c_str(), "window %d %d %d %d %x", &left, &top, &right, &bottom, &rgb) == 5)
    return ShowWindowAndRun(left, top, right, bottom, rgb);
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
