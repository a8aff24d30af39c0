/*
 * Drives controls through injected pen and key input and reads the results back from the screen.
 * The plain pen and key helpers inject an event and then drain the message queue, so its effects
 * are in place when they return. The Inject functions only queue the input and leave reading it to
 * someone else. Windows are created through the two helpers at the end, which also pump before
 * returning.
 */
#include "control_input.h"

#include <chrono>
#include <set>
#include <string>

namespace ce::controls::testing {
namespace {

DWORD Absolute(LONG value, int extent) {
  // Rounds up so that scaling back with value * extent / 65536 lands on the same pixel. For 100 of
  // 240 this gives 27307, which scales back to 100; rounding down would give 27306 and pixel 99.
  return static_cast<DWORD>((static_cast<long long>(value) * 65536 + extent - 1) / extent);
}

}  // namespace

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Waits 20 ms at most, so a condition that changes without any message is still noticed. The
    // deadline is checked only between rounds, so a slow handler can overrun it.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void InjectPen(DWORD flags, POINT screen) {
  // The move flag is always set, so flags of 0 make a plain move and a button event carries its
  // own position.
  mouse_event(flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, Absolute(screen.x, GetSystemMetrics(SM_CXSCREEN)),
              Absolute(screen.y, GetSystemMetrics(SM_CYSCREEN)), 0, 0);
}

void InjectKey(BYTE vk) {
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

void PenDown(POINT screen) {
  InjectPen(MOUSEEVENTF_LEFTDOWN, screen);
  Pump();
}

void PenMove(POINT screen) {
  InjectPen(0, screen);
  Pump();
}

void PenUp(POINT screen) {
  InjectPen(MOUSEEVENTF_LEFTUP, screen);
  Pump();
}

void Tap(POINT screen) {
  // The press is fully handled before the release is injected. If a handler runs a modal loop on
  // the press, this call doesn't return until that loop ends.
  PenDown(screen);
  PenUp(screen);
}

void Key(BYTE vk) {
  InjectKey(vk);
  Pump();
}

COLORREF ScreenPixel(POINT screen) {
  Pump();
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  return colour;
}

bool SameColour(COLORREF a, COLORREF b) {
  // A 16-bit screen keeps as few as 5 bits per channel, a step of 8: 255 may read back as 248.
  auto near = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT ScreenRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

RECT ToScreen(HWND hwnd, RECT rect) {
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

HWND CreateHostWindow(LPCWSTR class_name, WNDPROC procedure) {
  static std::set<std::u16string> registered;
  // Registration happens once per name, so a later call with another procedure still gets the
  // first one. A failed attempt isn't recorded and can be tried again.
  if (!registered.contains(class_name)) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = class_name;
    if (RegisterClass(&wc) == 0) return nullptr;
    registered.insert(class_name);
  }
  HWND host = CreateWindowEx(0, class_name, u"host", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  if (!host) return nullptr;
  SetForegroundWindow(host);
  SetFocus(host);
  Pump();
  return host;
}

HWND CreateChild(HWND host, LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text) {
  HWND hwnd = CreateWindowEx(0, class_name, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

}  // namespace ce::controls::testing
