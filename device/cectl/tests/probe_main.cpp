// A device program for cectl's end-to-end tests ("\Windows\probe.exe"). Its command line says
// what to do:
//   exit N                              end at once with exit code N
//   window LEFT TOP RIGHT BOTTOM RRGGBB a window of class "ProbeWindow" titled "Probe" painted in
//                                       one colour; it writes "painted" once drawn and each pen
//                                       event ("down X Y", "up X Y", client coordinates) and key
//                                       ("key VK") to the device log, and ends with exit code 7
//                                       when closed
//   present RRGGBB N                    a full-screen window of class "ProbePresenter" that presents N
//                                       frames through the full-screen display, the last in the
//                                       colour, and writes "presented N"; each WM_USER + 1 (WPARAM a
//                                       COLORREF) presents one more frame ("presented TOTAL", or
//                                       "refused ERROR" when acquiring or presenting failed); ends
//                                       with exit code 7 when closed
//   call NUMBER                         dials through "phone.dll" (its make-call ordinal) and
//                                       ends when the call has ended
//   reboot                              asks the kernel to restart the device (IOCTL_HAL_REBOOT)
//   spawn N                             starts "probe.exe linger", writes "spawned PID" and ends with
//                                       exit code N while that one runs on
//   linger                              waits, without windows, until it is ended
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <string>

#include "ce/display_kit.h"
#include "ce/kernel_io.h"
#include "ce/phone.h"
#include "ce/registry_broker.h"
#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "windows.h"

namespace {

constexpr char16_t kProbeClass[] = u"ProbeWindow";
constexpr char16_t kPresenterClass[] = u"ProbePresenter";
constexpr int kClosedExitCode = 7;
constexpr UINT kPresentMessage = WM_USER + 1;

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

WORD Rgb565(COLORREF colour) {
  return static_cast<WORD>(((GetRValue(colour) >> 3) << 11) | ((GetGValue(colour) >> 2) << 5) |
                           (GetBValue(colour) >> 3));
}

struct Presenter {
  DisplayDevicePtr display;
  int presented = 0;
};

// One whole frame in one colour; logs the error when the display refused it.
bool PresentFrame(Presenter& presenter, COLORREF colour) {
  if (!DisplayAcquireBackBuffer(presenter.display.get())) {
    ce::AppendDeviceLog("probe", "refused " + std::to_string(GetLastError()));
    return false;
  }
  const PixelBuffer* back = DisplayGetBackBuffer(presenter.display.get());
  auto* bytes = reinterpret_cast<BYTE*>(back->pixels);
  for (int y = 0; y < back->height; ++y) {
    auto* row = reinterpret_cast<WORD*>(bytes + static_cast<std::ptrdiff_t>(y) * back->pitch);
    std::fill(row, row + back->width, Rgb565(colour));
  }
  if (!DisplayPresent(presenter.display.get())) {
    ce::AppendDeviceLog("probe", "refused " + std::to_string(GetLastError()));
    return false;
  }
  ++presenter.presented;
  return true;
}

LRESULT CALLBACK PresenterProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* presenter = reinterpret_cast<Presenter*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  switch (msg) {
    case kPresentMessage:
      if (presenter && PresentFrame(*presenter, static_cast<COLORREF>(wp)))
        ce::AppendDeviceLog("probe", "presented " + std::to_string(presenter->presented));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(kClosedExitCode);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

int PresentAndRun(unsigned rgb, int frames) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PresenterProc;
  wc.lpszClassName = kPresenterClass;
  if (!RegisterClass(&wc)) return 2;
  HWND hwnd = CreateWindowEx(0, kPresenterClass, u"Presenter", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) return 3;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  Presenter presenter;
  DisplayParams params{0, 0, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD};
  presenter.display.reset(DisplayCreate(hwnd, &params));
  if (!presenter.display) return 4;
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&presenter));
  const COLORREF last = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  bool shown = true;
  for (int i = 0; i < frames && shown; ++i)
    shown = PresentFrame(presenter, i + 1 == frames ? last : RGB(0, 0, (i * 40) & 0xFF));
  if (shown) ce::AppendDeviceLog("probe", "presented " + std::to_string(presenter.presented));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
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

// Leaves a program running behind it, as a launcher does.
int SpawnAndEnd(int code) {
  std::u16string line = u"\\Windows\\probe.exe linger";
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info)) return 2;
  ce::AppendDeviceLog("probe", "spawned " + std::to_string(info.dwProcessId));
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return code;
}

int Linger() {
  HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  WaitForSingleObject(never, INFINITE);
  return 0;
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  constexpr std::u16string_view kCall = u"call ";
  if (const std::u16string_view line = command_line; line.starts_with(kCall))
    return Call(command_line + kCall.size());
  const std::string line = Narrow(command_line);
  if (line == "reboot") return KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr) ? 0 : 2;
  if (line == "linger") return Linger();
  int code = 0;
  if (std::sscanf(line.c_str(), "exit %d", &code) == 1) return code;
  if (std::sscanf(line.c_str(), "spawn %d", &code) == 1) return SpawnAndEnd(code);
  int left = 0, top = 0, right = 0, bottom = 0;
  unsigned rgb = 0;
  if (std::sscanf(line.c_str(), "window %d %d %d %d %x", &left, &top, &right, &bottom, &rgb) == 5)
    return ShowWindowAndRun(left, top, right, bottom, rgb);
  int frames = 0;
  if (std::sscanf(line.c_str(), "present %x %d", &rgb, &frames) == 2 && frames > 0 && frames <= 1000)
    return PresentAndRun(rgb, frames);
  return 1;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
