// A device process for the device server's tests: one top-level window filled with a colour,
// which reports on stdout, one line each, what reaches it.
//   gwes_test_client CLASS X Y WIDTH HEIGHT RRGGBB
// Lines: "ready <hwnd> <ping id>", "down <x> <y>", "up <x> <y>", "keydown <vk>", "keyup <vk>",
// "ping <id> <wp> <lp>",
// "copy <dwData> <cbData> <hex bytes>". WM_USER + 1 makes the window's thread stop answering;
// WM_USER + 2 answers wp * 2; WM_USER + 3 sends WM_USER + 4 to the window wp and answers its
// answer + 1; WM_USER + 5 takes the capture ("captured"); WM_USER + 6 makes a popup window titled
// "Owned" that the window owns and answers its handle. "activate <state>" tells WM_ACTIVATE.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "windows.h"

namespace {

UINT g_ping = 0;
COLORREF g_colour = 0;
std::u16string g_class;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == g_ping && g_ping != 0) {
    Say("ping " + std::to_string(msg) + " " + std::to_string(wp) + " " + std::to_string(lp));
    return 0;
  }
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(g_colour);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      Say(std::string(msg == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(static_cast<short>(LOWORD(lp))) + " " +
          std::to_string(static_cast<short>(HIWORD(lp))));
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      Say(std::string(msg == WM_KEYDOWN ? "keydown " : "keyup ") + std::to_string(wp));
      return 0;
    case WM_COPYDATA: {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lp);
      std::string hex;
      char digits[3];
      for (DWORD i = 0; i < copy->cbData; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<const unsigned char*>(copy->lpData)[i]);
        hex += digits;
      }
      Say("copy " + std::to_string(copy->dwData) + " " + std::to_string(copy->cbData) + " " + hex);
      return 1;
    }
    case WM_USER + 1:
      Say("stalling");
      for (;;) ::pause();
    case WM_USER + 2: return static_cast<LRESULT>(wp * 2);
    case WM_USER + 3: return SendMessage(reinterpret_cast<HWND>(wp), WM_USER + 4, 0, 0) + 1;
    case WM_USER + 5:
      SetCapture(hwnd);
      Say("captured");
      return 0;
    case WM_USER + 6:
      return reinterpret_cast<LRESULT>(CreateWindowEx(0, g_class.c_str(), u"Owned", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10,
                                                      hwnd, nullptr, nullptr, nullptr));
    case WM_ACTIVATE:
      Say("activate " + std::to_string(LOWORD(wp)));
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

std::u16string Wide(const char* text) {
  std::u16string wide;
  for (const char* p = text; *p; ++p) wide.push_back(static_cast<char16_t>(*p));
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) return 2;
  const std::u16string class_name = Wide(argv[1]);
  g_class = class_name;
  const long rgb = std::strtol(argv[6], nullptr, 16);
  g_colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  g_ping = RegisterWindowMessage(u"MorvixTestPing");
  WNDCLASS wc{};
  wc.lpfnWndProc = Proc;
  wc.lpszClassName = class_name.c_str();
  if (!RegisterClass(&wc)) return 1;
  HWND hwnd = CreateWindowEx(0, class_name.c_str(), class_name.c_str(), WS_POPUP, std::atoi(argv[2]),
                             std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), nullptr, nullptr,
                             nullptr, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  Say("ready " + std::to_string(reinterpret_cast<UINT_PTR>(hwnd)) + " " + std::to_string(g_ping));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
