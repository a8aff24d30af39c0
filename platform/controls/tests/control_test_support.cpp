#include "control_test_support.h"

#include <chrono>

namespace ce::controls::testing {
namespace {

std::function<UINT(const MEASUREITEMSTRUCT&)> g_measure;

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_SIZE:
    case WM_INITMENUPOPUP:
      Notes().push_back(Note{msg, wp, lp});
      break;
    case WM_DRAWITEM:
      Drawn().push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      Notes().push_back(Note{msg, wp, lp});
      break;
    case WM_MEASUREITEM: {
      Notes().push_back(Note{msg, wp, lp});
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (g_measure) measure->itemHeight = g_measure(*measure);
      return TRUE;
    }
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

constexpr LPCWSTR kHostClass = u"ControlTestHost";

DWORD Absolute(LONG value, int extent) {
  return static_cast<DWORD>((static_cast<long long>(value) * 65536 + extent - 1) / extent);
}

}  // namespace

std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

std::vector<DRAWITEMSTRUCT>& Drawn() {
  static std::vector<DRAWITEMSTRUCT> drawn;
  return drawn;
}

std::vector<Note> NotesOf(UINT msg) {
  std::vector<Note> out;
  for (const Note& n : Notes())
    if (n.msg == msg) out.push_back(n);
  return out;
}

std::vector<WORD> CommandCodes(HWND control) {
  std::vector<WORD> out;
  for (const Note& n : NotesOf(WM_COMMAND))
    if (reinterpret_cast<HWND>(n.lp) == control) out.push_back(HIWORD(n.wp));
  return out;
}

std::vector<WORD> ScrollCodes(UINT msg) {
  std::vector<WORD> out;
  for (const Note& n : NotesOf(msg)) out.push_back(LOWORD(n.wp));
  return out;
}

void SetMeasure(std::function<UINT(const MEASUREITEMSTRUCT&)> measure) { g_measure = std::move(measure); }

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
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void InjectPen(DWORD flags, POINT screen) {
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
  auto near = [](int x, int y) { return x - y <= 8 && y - x <= 8; };
  return near(GetRValue(a), GetRValue(b)) && near(GetGValue(a), GetGValue(b)) && near(GetBValue(a), GetBValue(b));
}

POINT CentreOf(const RECT& rect) { return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

RECT ScreenRectOf(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

void ControlTest::SetUp() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &HostProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kHostClass;
    return RegisterClass(&wc) != 0;
  }();
  ASSERT_TRUE(registered);
  host_ = CreateWindowEx(0, kHostClass, u"host", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(host_, nullptr);
  SetForegroundWindow(host_);
  SetFocus(host_);
  Pump();
  Notes().clear();
  Drawn().clear();
  SetMeasure(nullptr);
}

void ControlTest::TearDown() {
  ReleaseCapture();
  std::vector<HWND> tops;
  EnumWindows([](HWND hwnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&tops));
  for (HWND hwnd : tops)
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  Pump();
  Notes().clear();
}

HWND ControlTest::MakeControl(LPCWSTR class_name, DWORD style, RECT rect, int id, LPCWSTR text) {
  HWND hwnd = CreateWindowEx(0, class_name, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host_,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

}  // namespace ce::controls::testing
