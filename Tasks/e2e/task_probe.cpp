// A device program for the end-to-end tests, with an orange icon of its own:
//   task_probe CLASS TITLE [tool] [mutex] [hang]
// shows one window of CLASS titled TITLE over the screen below the task bar and brings it to the
// front; "tool" makes it a tool window, "mutex" holds "MorvixMutex" (as the maker's task bar
// program does) while the program runs, "hang" makes its window procedure sleep a minute on any
// command or close (a hung program). It logs what
// its window is told under "taskprobe": "CLASS command W L", "CLASS close", "CLASS hibernate",
// "CLASS key VK", and "CLASS ended" on its way out.
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "ce/winmain.h"
#include "kernel/device/device_log.h"

namespace {

constexpr COLORREF kFace = RGB(40, 90, 40);
constexpr DWORD kHangMs = 60000;

std::string g_class;
bool g_hang = false;

void Log(const std::string& text) { ce::AppendDeviceLog("taskprobe", g_class + " " + text); }

void Hang() {
  if (g_hang) Sleep(kHangMs);
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      Log("command " + std::to_string(wParam) + " " + std::to_string(lParam));
      Hang();
      return 0;
    case WM_CLOSE:
      Log("close");
      Hang();
      break;
    case WM_HIBERNATE: Log("hibernate"); return 0;
    case WM_KEYDOWN: Log("key " + std::to_string(wParam)); return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = BeginPaint(window, &paint);
      const HBRUSH face = CreateSolidBrush(kFace);
      FillRect(dc, &paint.rcPaint, face);
      DeleteObject(face);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

std::vector<std::u16string> Words(std::u16string_view line) {
  std::vector<std::u16string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = line.find(u' ', at);
    const std::size_t stop = end == std::u16string_view::npos ? line.size() : end;
    if (stop > at) words.emplace_back(line.substr(at, stop - at));
    at = stop + 1;
  }
  return words;
}

int ProbeMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
  const auto words = Words(commandLine ? commandLine : u"");
  if (words.size() < 2) return 2;
  bool tool = false;
  bool mutex = false;
  for (std::size_t i = 2; i < words.size(); ++i) {
    tool = tool || words[i] == u"tool";
    mutex = mutex || words[i] == u"mutex";
    g_hang = g_hang || words[i] == u"hang";
  }
  for (const char16_t c : words[0]) g_class += static_cast<char>(c);
  const HANDLE held = mutex ? CreateMutex(nullptr, TRUE, u"MorvixMutex") : nullptr;
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = words[0].c_str();
  RegisterClass(&windowClass);
  const HDC screen = GetDC(nullptr);
  const int top = (26 * GetDeviceCaps(screen, LOGPIXELSY) + 48) / 96;  // below the task bar
  ReleaseDC(nullptr, screen);
  const HWND window = CreateWindowEx(tool ? WS_EX_TOOLWINDOW : 0, words[0].c_str(), words[1].c_str(), WS_POPUP, 0, top,
                                     GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - top, nullptr,
                                     nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  UpdateWindow(window);
  MSG message{};
  while (GetMessage(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
  Log("ended");
  if (held) CloseHandle(held);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
