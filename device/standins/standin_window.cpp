#include "standin_window.h"

#include <memory>
#include <vector>

#include "aygshell.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "standin_ids.h"
#include "standin_look.h"
#include "standin_programs.h"

namespace standins {
namespace {

struct View {
  WindowContent content;
  HINSTANCE instance = nullptr;
};

// The thread's open windows, oldest first.
std::vector<HWND> g_open_windows;

View* ViewOf(HWND hwnd) { return reinterpret_cast<View*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

void Log(const View& view, std::string_view text) {
  ce::AppendDeviceLog(ce::WideToUtf8(view.content.name), text);
}

// Full screen with its soft key; the window owns the view from here on. Until then the window
// has no view and leaves every message to its default handling.
void Attach(HWND hwnd, View* view) {
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  g_open_windows.push_back(hwnd);
  SHINITDLGINFO init{SHIDIM_FLAGS, hwnd, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  SHInitDialog(&init);
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = hwnd;
  bar.dwFlags = SHCMBF_HMENU;
  bar.nToolBarId = IDM_STANDIN;
  bar.hInstRes = view->instance;
  SHCreateMenuBar(&bar);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Paint(HWND hwnd, const View& view) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &ps.rcPaint, background);
  DeleteObject(background);
  RECT client{};
  GetClientRect(hwnd, &client);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  HFONT font = CreateLineFont(dpi);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kText);
  const std::u16string* lines[] = {&view.content.name, &view.content.command_line};
  for (int i = 0; i < 2; ++i) {
    RECT rect = LineRect(i, client.right, dpi);
    DrawText(dc, lines[i]->c_str(), static_cast<int>(lines[i]->size()), &rect, kLineFormat);
  }
  SelectObject(dc, old_font);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
}

void OnCommand(HWND hwnd, View& view, WORD id) {
  if (id == IDOK || id == IDCANCEL) {
    Log(view, ce::WideToUtf8(view.content.window_class) + " closed");
    DestroyWindow(hwnd);
    // The window it was opened from comes back to the front, keys and all.
    if (!g_open_windows.empty()) SetForegroundWindow(g_open_windows.back());
    return;
  }
  const auto command = FindCommand(view.content.window_class, id);
  if (!command) {
    Log(view, ce::WideToUtf8(view.content.window_class) + " ignores command " + std::to_string(id));
    return;
  }
  Log(view, ce::WideToUtf8(view.content.window_class) + " " + std::string(command->log_text) + " (command " +
                std::to_string(id) + ")");
  if (command->opens_class) {
    OpenStandInWindow(view.instance, {command->opens_class, command->opens_title, view.content.name, u""});
  }
}

// What both kinds of window do; false for what is left to their default handling.
bool Handle(HWND hwnd, UINT msg, WPARAM wp) {
  View* view = ViewOf(hwnd);
  if (!view) return false;
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *view);
      return true;
    case WM_COMMAND:
      OnCommand(hwnd, *view, LOWORD(wp));
      return true;
    case WM_KEYDOWN:
      if (wp != VK_RETURN) return false;
      PostMessage(hwnd, WM_COMMAND, IDOK, 0);
      return true;
    case WM_NCDESTROY:
      SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
      delete view;
      std::erase(g_open_windows, hwnd);
      if (g_open_windows.empty()) PostQuitMessage(0);
      return false;
    default:
      return false;
  }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return Handle(hwnd, msg, wp) ? 0 : DefWindowProc(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  return Handle(dialog, msg, wp) ? TRUE : FALSE;
}

bool IsDialogClass(const std::u16string& window_class) { return _wcsicmp(window_class.c_str(), kPhoneClass) == 0; }

}  // namespace

bool OpenStandInWindow(HINSTANCE instance, const WindowContent& content) {
  auto view = std::make_unique<View>(View{content, instance});
  HWND hwnd = nullptr;
  if (IsDialogClass(content.window_class)) {
    hwnd = CreateDialogParam(instance, MAKEINTRESOURCE(IDD_STANDIN), nullptr, DialogProc, 0);
    if (hwnd) SetWindowText(hwnd, content.title.c_str());
  } else {
    WNDCLASS wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = content.window_class.c_str();
    // A second window of the class finds it registered.
    RegisterClass(&wc);
    hwnd = CreateWindowEx(0, content.window_class.c_str(), content.title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                          instance, nullptr);
  }
  if (!hwnd) return false;
  Attach(hwnd, view.release());  // the window deletes it when it goes
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  return true;
}

}  // namespace standins
