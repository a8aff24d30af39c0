#include "view_test_host.h"

namespace ce::controls::testing {
namespace {

constexpr LPCWSTR kHostClass = u"ViewTestHost";

LRESULT OnNotify(const NMHDR& header) {
  Told told;
  told.code = header.code;
  const UINT code = header.code;
  const bool tree = code <= TVN_FIRST && code > TVN_FIRST - 100;
  if (code == LVN_GETDISPINFO) {
    auto& info = const_cast<NMLVDISPINFO&>(reinterpret_cast<const NMLVDISPINFO&>(header));
    told.list.iItem = info.item.iItem;
    if (Hooks().list_display) Hooks().list_display(info);
  } else if (code == LVN_KEYDOWN) {
    told.key = reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey;
  } else if (code == TVN_KEYDOWN) {
    told.key = reinterpret_cast<const NMTVKEYDOWN&>(header).wVKey;
  } else if (tree) {
    told.tree = reinterpret_cast<const NMTREEVIEW&>(header);
  } else if (code == NM_CLICK || code == NM_DBLCLK || (code <= LVN_FIRST && code > LVN_FIRST - 100)) {
    // A tree view's NM_CLICK carries only the header: read the list record from list views only.
    char16_t name[32] = {};
    GetClassName(header.hwndFrom, name, 32);
    if (std::u16string_view(name) == WC_LISTVIEW) told.list = reinterpret_cast<const NMLISTVIEW&>(header);
  }
  ToldList().push_back(told);
  if (code == TVN_ITEMEXPANDING && Hooks().expanding) return Hooks().expanding(told.tree);
  return 0;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lp));
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      if (Hooks().measure) measure->itemHeight = Hooks().measure(*measure);
      return TRUE;
    }
    case WM_DRAWITEM:
      if (Hooks().draw) Hooks().draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

DWORD Absolute(LONG value, int extent) {
  return static_cast<DWORD>((static_cast<long long>(value) * 65536 + extent - 1) / extent);
}

void InjectPen(DWORD flags, POINT screen) {
  mouse_event(flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, Absolute(screen.x, GetSystemMetrics(SM_CXSCREEN)),
              Absolute(screen.y, GetSystemMetrics(SM_CYSCREEN)), 0, 0);
  Pump();
}

}  // namespace

std::vector<Told>& ToldList() {
  static std::vector<Told> told;
  return told;
}

std::vector<Told> ToldOf(UINT code) {
  std::vector<Told> out;
  for (const Told& t : ToldList())
    if (t.code == code) out.push_back(t);
  return out;
}

HostHooks& Hooks() {
  static HostHooks hooks;
  return hooks;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void PenDown(POINT screen) { InjectPen(MOUSEEVENTF_LEFTDOWN, screen); }
void PenMove(POINT screen) { InjectPen(0, screen); }
void PenUp(POINT screen) { InjectPen(MOUSEEVENTF_LEFTUP, screen); }

void Tap(POINT screen) {
  PenDown(screen);
  PenUp(screen);
}

void Key(BYTE vk) {
  keybd_event(vk, 0, 0, 0);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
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

RECT ToScreen(HWND hwnd, RECT rect) {
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ViewTest::SetUp() {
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
  ToldList().clear();
  Hooks() = HostHooks{};
}

void ViewTest::TearDown() {
  ReleaseCapture();
  if (IsWindow(host_)) DestroyWindow(host_);
  Pump();
  ToldList().clear();
  Hooks() = HostHooks{};
}

HWND ViewTest::MakeView(LPCWSTR class_name, DWORD style, RECT rect, int id) {
  HWND hwnd = CreateWindowEx(0, class_name, nullptr, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, host_,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  Pump();
  return hwnd;
}

}  // namespace ce::controls::testing
