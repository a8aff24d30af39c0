// A device program for the end-to-end tests, with an orange icon of its own:
//   task_probe CLASS TITLE [tool] [mutex]
// shows one window of CLASS titled TITLE over the screen below the task bar and brings it to the
// front; "tool" makes it a tool window, "mutex" holds "MorvixMutex" (as the maker's task bar
// program does) while the program runs.
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "ce/winmain.h"

namespace {

constexpr COLORREF kFace = RGB(40, 90, 40);

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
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
    default: return DefWindowProc(window, message, wParam, lParam);
  }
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
  }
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
  while (GetMessage(&message, nullptr, 0, 0) > 0) DispatchMessage(&message);
  if (held) CloseHandle(held);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
