/*
 * Opens full-screen windows that show lines of text, runs their commands and closes them.
 * OpenStandInWindow builds a View, creates the window and hands the View over through Attach; from
 * then on it hangs in the window's user data until WM_NCDESTROY deletes it. Both window procedures
 * send their messages through Handle, which paints, places the edit field and passes commands to
 * OnCommand. g_open_windows keeps the order of opening, so that closing a window can bring the
 * newest remaining one forward and the last one ends the message loop.
 */
#include "standin_window.h"

#include <memory>

#include "aygshell.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "standin_look.h"
#include "standin_programs.h"

namespace standins {
namespace {

constexpr int kFieldId = 300;

struct View {
  WindowContent content;
  HINSTANCE instance = nullptr;
  int dpi = 96;
  HFONT font = nullptr;  // the lines' font, made once

  ~View() {
    if (font) DeleteObject(font);
  }
};

// The thread's open windows, oldest first.
std::vector<HWND> g_open_windows;

// Null before Attach and again once WM_NCDESTROY has cleared the slot, so callers check it first.
View* ViewOf(HWND hwnd) { return reinterpret_cast<View*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

void Log(const View& view, std::string_view text) { ce::AppendDeviceLog(ce::WideToUtf8(view.content.name), text); }

std::string ClassName(const View& view) { return ce::WideToUtf8(view.content.window_class); }

// Measures with the same font, width and dpi as Paint, so the field sits exactly in the gap that
// Paint leaves for it. The old font goes back in before the DC is released.
std::vector<RECT> Layout(HWND hwnd, const View& view) {
  RECT client{};
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  const HGDIOBJ old_font = SelectObject(dc, view.font);
  auto rects = LayOutLines(dc, view.content.lines, client.right, view.dpi, view.content.field);
  SelectObject(dc, old_font);
  ReleaseDC(hwnd, dc);
  return rects;
}

void PlaceField(HWND hwnd, const View& view) {
  const HWND field = GetDlgItem(hwnd, kFieldId);
  if (!field) return;
  const RECT rect = Layout(hwnd, view)[static_cast<std::size_t>(view.content.field)];
  MoveWindow(field, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void MakeField(HWND hwnd, const View& view) {
  const auto line = static_cast<std::size_t>(view.content.field);
  if (view.content.field < 0 || line >= view.content.lines.size()) return;
  const HWND field = CreateWindowEx(0, u"Edit", view.content.lines[line].c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, hwnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId)), view.instance, nullptr);
  if (!field) return;
  // The field only borrows the font. Child windows are destroyed before their parent gets
  // WM_NCDESTROY, so the view deletes the font after the field is gone.
  SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(view.font), FALSE);
  PlaceField(hwnd, view);
  SetFocus(field);
}

// Full screen with its soft keys; the window owns the view from here on. Until then the window
// has no view and leaves every message to its default handling.
void Attach(HWND hwnd, View* view) {
  // Messages reach the view from this call on. A WM_SIZE that comes before MakeField finds no
  // field, and PlaceField returns.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  g_open_windows.push_back(hwnd);
  // The screen's: the window has no size yet.
  HDC dc = GetDC(nullptr);
  view->dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  view->font = CreateLineFont(view->dpi);
  SHINITDLGINFO init{SHIDIM_FLAGS, hwnd, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  SHInitDialog(&init);
  SHMENUBARINFO bar{};
  bar.cbSize = sizeof bar;
  bar.hwndParent = hwnd;
  bar.dwFlags = SHCMBF_HMENU;
  bar.nToolBarId = view->content.menu;
  bar.hInstRes = view->instance;
  SHCreateMenuBar(&bar);
  // Needs the font made above, and comes after the full-screen sizing so that the lines wrap to
  // the real width.
  MakeField(hwnd, *view);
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
  HGDIOBJ old_font = SelectObject(dc, view.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kText);
  const auto& lines = view.content.lines;
  const auto rects = LayOutLines(dc, lines, client.right, view.dpi, view.content.field);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The edit control draws this line itself; its rectangle gets no text here.
    if (static_cast<int>(i) == view.content.field) continue;
    RECT rect = rects[i];
    DrawText(dc, lines[i].c_str(), static_cast<int>(lines[i].size()), &rect, kWrappedFormat);
  }
  SelectObject(dc, old_font);
  EndPaint(hwnd, &ps);
}

void OnCommand(HWND hwnd, View& view, WORD id) {
  if (view.content.on_command && view.content.on_command(hwnd, id)) return;
  if (id == IDOK || id == IDCANCEL) {
    // The window's destruction deletes the view, so nothing after this may touch it.
    CloseStandInWindow(hwnd);
    return;
  }
  const auto command = FindCommand(view.content.window_class, id);
  if (!command) {
    Log(view, ClassName(view) + " ignores command " + std::to_string(id));
    return;
  }
  Log(view, ClassName(view) + " " + std::string(command->log_text) + " (command " + std::to_string(id) + ")");
  if (command->opens_class) {
    OpenStandInWindow(view.instance,
                      PlainWindow(command->opens_class, command->opens_title, view.content.name, {view.content.name, u""}));
  }
}

// What both kinds of window do; false for what is left to their default handling.
bool Handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  View* view = ViewOf(hwnd);
  if (!view) return false;
  switch (msg) {
    case WM_PAINT:
      Paint(hwnd, *view);
      return true;
    case WM_SIZE:
      PlaceField(hwnd, *view);
      InvalidateRect(hwnd, nullptr, TRUE);
      return false;
    case WM_COMMAND:
      // The field's notifications are no commands.
      if (lp == 0) OnCommand(hwnd, *view, LOWORD(wp));
      return true;
    case WM_KEYDOWN:
      if (wp != VK_RETURN) return false;
      // Takes the path of the OK key, so on_command sees it first. The zero lParam keeps it from
      // being taken for a control's notification.
      PostMessage(hwnd, WM_COMMAND, IDOK, 0);
      return true;
    // The last message a window gets. Returning false lets the default handling finish its own
    // cleanup.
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
  return Handle(hwnd, msg, wp, lp) ? 0 : DefWindowProc(hwnd, msg, wp, lp);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  // Sent from within CreateDialogParam, before there is a view. TRUE leaves the first focus to the
  // dialog manager.
  if (msg == WM_INITDIALOG) return TRUE;
  return Handle(dialog, msg, wp, lp) ? TRUE : FALSE;
}

bool IsDialogClass(const std::u16string& window_class) { return _wcsicmp(window_class.c_str(), kPhoneClass) == 0; }

}  // namespace

WindowContent PlainWindow(std::u16string window_class, std::u16string title, std::u16string name,
                          std::vector<std::u16string> lines) {
  WindowContent content;
  content.window_class = std::move(window_class);
  content.title = std::move(title);
  content.name = std::move(name);
  content.lines = std::move(lines);
  return content;
}

bool OpenStandInWindow(HINSTANCE instance, WindowContent content) {
  auto view = std::make_unique<View>(View{std::move(content), instance});
  const WindowContent& shown = view->content;
  HWND hwnd = nullptr;
  if (IsDialogClass(shown.window_class)) {
    hwnd = CreateDialogParam(instance, MAKEINTRESOURCE(IDD_STANDIN), nullptr, DialogProc, 0);
    if (hwnd) SetWindowText(hwnd, shown.title.c_str());
  } else {
    WNDCLASS wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = shown.window_class.c_str();
    // A second window of the class finds it registered.
    RegisterClass(&wc);
    hwnd = CreateWindowEx(0, shown.window_class.c_str(), shown.title.c_str(), WS_POPUP | WS_CLIPCHILDREN, 0, 0, 0, 0,
                          nullptr, nullptr, instance, nullptr);
  }
  if (!hwnd) return false;
  Attach(hwnd, view.release());  // the window deletes it when it goes
  // Shown only after Attach, so the first paint finds its view, font and size.
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  return true;
}

void CloseStandInWindow(HWND hwnd) {
  // Logged first, since DestroyWindow runs WM_NCDESTROY before it returns. By then this window is
  // off the list too, and back() is the newest one left.
  if (const View* view = ViewOf(hwnd)) Log(*view, ClassName(*view) + " closed");
  DestroyWindow(hwnd);
  // The window it was opened from comes back to the front, keys and all.
  if (!g_open_windows.empty()) SetForegroundWindow(g_open_windows.back());
}

// The field's own text stays as the user left it; only its place changes, as lines above it may
// wrap differently. With a field, the new lines must still reach its index.
void SetStandInLines(HWND hwnd, std::vector<std::u16string> lines) {
  View* view = ViewOf(hwnd);
  if (!view) return;
  view->content.lines = std::move(lines);
  PlaceField(hwnd, *view);
  InvalidateRect(hwnd, nullptr, TRUE);
}

std::u16string FieldText(HWND hwnd) {
  const HWND field = GetDlgItem(hwnd, kFieldId);
  if (!field) return u"";
  const int length = GetWindowTextLength(field);
  // One more for the terminator that GetWindowText writes: for "abc" the buffer holds 4 and is cut
  // back to the 3 characters copied.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  text.resize(static_cast<std::size_t>(GetWindowText(field, text.data(), length + 1)));
  return text;
}

void LogFor(HWND hwnd, std::string_view text) {
  if (const View* view = ViewOf(hwnd)) Log(*view, text);
}

}  // namespace standins
