/*
 * Shows one notification at a time in a topmost popup and reports to its sink window what becomes
 * of it. RefreshBubble is the centre: it asks the store what is due, records the key in g_shown,
 * restarts the timer, places the window and announces a newly shown notification. Taps and the
 * timer arrive through BubbleProc, and Dismiss ends in RefreshBubble so that the next one due
 * takes over. Because g_shown holds only a key, painting and taps look the notification up afresh
 * and find nothing if it has been removed.
 */
#include "shell/notify/notification_bubble.h"

#include <atomic>

#include "controls/look.h"
#include "gwes/screen/display_config.h"
#include "shell/gdi_owner.h"
#include "shell/menubar/menu_bar.h"
#include "shell/notify/notification_store.h"
#include "shell/title_bar/title_bar_items.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr int kBubbleHeightAt96 = 96;
constexpr int kMarginAt96 = 4;
constexpr int kButtonWidthAt96 = 60;
constexpr int kButtonHeightAt96 = 20;
constexpr UINT_PTR kDurationTimer = 1;
constexpr COLORREF kBubbleColour = RGB(0xFF, 0xFF, 0xE1);
constexpr COLORREF kFrameColour = RGB(0x31, 0x4A, 0x7B);

std::atomic<HWND> g_bubble{nullptr};

// Which notification the bubble shows: its class and id.
struct Shown {
  CLSID clsid{};
  DWORD id = 0;
  bool any = false;
};
Shown g_shown;

// The height is measured from the menu bar before the lower margin comes off. At 96 dpi, a 240 x
// 320 screen with a 26-pixel menu bar gives {4, 198, 236, 290}, a window 92 pixels high.
RECT BubbleRect() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - MenuBarHeight();
  const int margin = gwes::ScaleForDpi(kMarginAt96);
  return {margin, bottom - gwes::ScaleForDpi(kBubbleHeightAt96), width - margin, bottom - margin};
}

// Painting and hit testing both use this rectangle, so the drawn button and the tappable one
// agree. In a 232 x 92 client area at 96 dpi it is {168, 68, 228, 88}.
RECT DismissButton(HWND bubble) {
  RECT client{};
  GetClientRect(bubble, &client);
  const int margin = gwes::ScaleForDpi(kMarginAt96);
  return {client.right - margin - gwes::ScaleForDpi(kButtonWidthAt96),
          client.bottom - margin - gwes::ScaleForDpi(kButtonHeightAt96), client.right - margin, client.bottom - margin};
}

// SendMessage runs the sink before it returns, so the sink may call back into the store or the
// bubble. Call this without the store's lock and with g_shown already up to date.
void Tell(const Notification& notification, UINT code, bool timeout, POINT at) {
  if (!notification.sink) return;
  NMSHN info{};
  info.hdr.hwndFrom = g_bubble.load();
  info.hdr.idFrom = notification.id;
  info.hdr.code = code;
  info.lParam = notification.lparam;
  if (code == SHNN_DISMISS) {
    info.fTimeout = timeout ? TRUE : FALSE;
  } else {
    info.pt = at;
  }
  SendMessage(notification.sink, WM_NOTIFY, notification.id, reinterpret_cast<LPARAM>(&info));
}

void OnPaint(HWND bubble) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(bubble, &ps);
  RECT client{};
  GetClientRect(bubble, &client);
  controls::FillSolid(dc, client, kBubbleColour);
  controls::DrawFrame(dc, client, kFrameColour);
  if (g_shown.any) {
    if (const auto notification = FindNotification(g_shown.clsid, g_shown.id)) {
      const int margin = gwes::ScaleForDpi(kMarginAt96);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      RECT title{margin, margin, client.right - margin, margin + gwes::ScaleForDpi(16)};
      {
        const SelectedObject bold(dc, controls::DialogBoldFont());
        DrawText(dc, notification->title.c_str(), -1, &title, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS);
      }
      const SelectedObject font(dc, controls::DialogFont());
      const RECT button = DismissButton(bubble);
      RECT body{margin, title.bottom, client.right - margin, button.top};
      const std::u16string text = PlainText(notification->html);
      DrawText(dc, text.c_str(), static_cast<int>(text.size()), &body, DT_LEFT | DT_WORDBREAK);
      controls::DrawFrame(dc, button, kFrameColour);
      RECT label = button;
      DrawText(dc, u"Dismiss", -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
  EndPaint(bubble, &ps);
}

void Dismiss(HWND bubble, bool timeout) {
  if (!g_shown.any) return;
  KillTimer(bubble, kDurationTimer);
  std::optional<Notification> notification;
  // The copy is taken under the store's lock but sent to the sink after the lock is released,
  // since the store's mutex is not recursive. It stays empty when the notification is already
  // gone, and then no sink is told.
  EditNotification(g_shown.clsid, g_shown.id, [&](Notification& n) {
    n.dismissed = true;
    notification = n;
  });
  // Cleared before the sink is told, so a second dismissal from inside its handler returns at
  // once. It also makes RefreshBubble treat whatever it shows next as new.
  g_shown.any = false;
  if (notification) Tell(*notification, SHNN_DISMISS, timeout, {});
  RefreshBubble();
}

void OnTap(HWND bubble, LPARAM lp) {
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (controls::Contains(DismissButton(bubble), at)) {
    Dismiss(bubble, false);
    return;
  }
  if (!g_shown.any) return;
  if (const auto notification = FindNotification(g_shown.clsid, g_shown.id)) {
    POINT screen = at;
    ClientToScreen(bubble, &screen);
    Tell(*notification, SHNN_ACTIVATE, false, screen);
  }
}

UINT ShowNotificationsMessage() {
  static const UINT message = RegisterWindowMessage(kShowNotificationsMessage);
  return message;
}

LRESULT CALLBACK BubbleProc(HWND bubble, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // OnPaint fills the whole client area, so erasing first would only add flicker.
      return 1;
    case WM_PAINT:
      OnPaint(bubble);
      return 0;
    case WM_LBUTTONDOWN:
      OnTap(bubble, lp);
      return 0;
    case WM_TIMER:
      if (wp == kDurationTimer) Dismiss(bubble, true);
      return 0;
    case WM_NCDESTROY:
      g_bubble.compare_exchange_strong(bubble, nullptr);
      return DefWindowProc(bubble, msg, wp, lp);
    default:
      // A registered message gets its number at run time, so it cannot be a case label.
      if (msg == ShowNotificationsMessage()) {
        RestoreDismissed();
        RefreshBubble();
        return 0;
      }
      return DefWindowProc(bubble, msg, wp, lp);
  }
}

HWND EnsureBubble() {
  if (HWND bubble = g_bubble.load(); bubble && IsWindow(bubble)) return bubble;
  // The class is registered once per process, and a failure is remembered: later calls return null
  // without trying again.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = BubbleProc;
    wc.lpszClassName = kBubbleClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  const RECT rect = BubbleRect();
  HWND bubble = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kBubbleClass, u"", WS_POPUP, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  g_bubble = bubble;
  return bubble;
}

}  // namespace

HWND BubbleWindow() { return g_bubble.load(); }

void RefreshBubble() {
  const auto due = NotificationToShow();
  HWND bubble = due ? EnsureBubble() : g_bubble.load();
  if (!bubble) return;
  if (!due) {
    g_shown.any = false;
    KillTimer(bubble, kDurationTimer);
    ShowWindow(bubble, SW_HIDE);
    return;
  }
  // Compared before g_shown is overwritten. A refresh of the notification already on show sends no
  // second SHNN_SHOW.
  const bool changed = !g_shown.any || !due->Is(g_shown.clsid, g_shown.id);
  g_shown = {due->clsid, due->id, true};
  // Each refresh starts the full duration again, even for the same notification. A duration of 5
  // sets a 5000 ms timer, while 0 or INFINITE sets none and the bubble waits for a tap or another
  // refresh.
  KillTimer(bubble, kDurationTimer);
  if (due->duration != 0 && due->duration != INFINITE) SetTimer(bubble, kDurationTimer, due->duration * 1000, nullptr);
  const RECT rect = BubbleRect();
  SetWindowPos(bubble, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  InvalidateRect(bubble, nullptr, FALSE);
  if (changed) Tell(*due, SHNN_SHOW, false, {});
}

// One pass, in which decoded characters go straight to the output and are not scanned again:
// "&lt;b&gt;" becomes "<b>" and is not taken for a tag, and "&amp;lt;" becomes "&lt;". An
// ampersand that starts no listed entity is kept, and an unclosed "<" drops the rest of the text.
std::u16string PlainText(std::u16string_view html) {
  std::u16string text;
  text.reserve(html.size());
  bool in_tag = false;
  for (size_t i = 0; i < html.size(); ++i) {
    const char16_t c = html[i];
    if (in_tag) {
      in_tag = c != u'>';
      continue;
    }
    if (c == u'<') {
      in_tag = true;
      continue;
    }
    if (c == u'&') {
      constexpr std::pair<std::u16string_view, char16_t> kEntities[] = {
          {u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&quot;", u'"'}, {u"&nbsp;", u' '}};
      bool decoded = false;
      for (const auto& [entity, character] : kEntities) {
        if (html.substr(i, entity.size()) == entity) {
          text.push_back(character);
          // The loop's own increment steps over the last character of the entity.
          i += entity.size() - 1;
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    }
    text.push_back(c);
  }
  return text;
}

}  // namespace ce::shell
