// What a window does with a message its procedure passes on.
#include <algorithm>

#include "ce/gdi.h"
#include "gwes/message/dispatch.h"
#include "gwes/window/soft_keys.h"
#include "gwes/window/window_bars.h"
#include "gwes/window/window_pos.h"
#include "gwes/window/window_tree.h"

namespace ce::gwes {
namespace {

// A null text empties the title instead of failing. FALSE comes back only when the handle has no
// window in this process.
LRESULT OnSetText(HWND hwnd, LPCWSTR text) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return FALSE;
  window->text = text ? text : u"";
  PublishTopLevelLocked(window);  // other processes find windows by their titles
  return TRUE;
}

LRESULT OnGetText(HWND hwnd, WPARAM count, LPWSTR buffer) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window || !buffer || count == 0) return 0;
  // One place of count is kept for the terminator. With a text of 8 characters and a count of 5, n
  // is 4, buffer[4] takes the zero and 4 is returned.
  const std::size_t n = std::min<std::size_t>(window->text.size(), count - 1);
  std::copy_n(window->text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT OnGetTextLength(HWND hwnd) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  return window ? static_cast<LRESULT>(window->text.size()) : 0;
}

// The brush and client rectangle are copied out under the tree lock so that the fill runs without
// it. A class without a brush gives 0, which tells the sender that nothing was erased.
LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  HBRUSH brush = nullptr;
  RECT client{};
  {
    std::lock_guard lock(TreeMutex());
    Window* window = FindLocked(hwnd);
    if (!window) return 0;
    brush = window->cls->info.hbrBackground;
    client = ClientRectLocked(window);
  }
  if (!brush) return 0;
  FillRect(dc, &client, brush);
  return 1;
}

void OnSetRedraw(HWND hwnd, bool redraw) {
  std::lock_guard lock(TreeMutex());
  Window* window = FindLocked(hwnd);
  if (!window) return;
  window->redraw = redraw;
  // The owning thread is woken here if painting is due, so that what became invalid while redraw
  // was off still gets painted.
  if (redraw && NeedsPaintLocked(window)) window->queue->Wake(QS_PAINT);
}

// SetWindowPosition adds SWP_NOMOVE and SWP_NOSIZE when nothing really changed, so these two
// messages report real changes. A procedure that handles WM_WINDOWPOSCHANGED without passing it on
// gets neither from here.
void OnWindowPosChanged(HWND hwnd, const WINDOWPOS* pos) {
  if (!pos) return;
  if (!(pos->flags & SWP_NOMOVE))
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pos->x), static_cast<WORD>(pos->y)));
  if (!(pos->flags & SWP_NOSIZE)) {
    RECT client{};
    GetClientRect(hwnd, &client);
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  }
}

}  // namespace
}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The number of a registered message is known only at run time, so it cannot be a case label
  // below.
  if (msg == RemoteShowMessage()) {
    ShowWindow(hwnd, static_cast<int>(wp));
    return 0;
  }
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: return OnSetText(hwnd, reinterpret_cast<LPCWSTR>(lp));
    case WM_GETTEXT: return OnGetText(hwnd, wp, reinterpret_cast<LPWSTR>(lp));
    case WM_GETTEXTLENGTH: return OnGetTextLength(hwnd);
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, reinterpret_cast<HDC>(wp));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty paint validates the update region. Without it the window would stay due for
      // painting and WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETREDRAW: OnSetRedraw(hwnd, wp != 0); return 0;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lp)); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // Focus that is already on the window or one of its descendants stays there, so activation
        // does not take it from a child control.
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE: return 1;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (wp == VK_TSOFT1 || wp == VK_TSOFT2) PassSoftKey(hwnd, msg, wp);
      return 0;
    default: return 0;
  }
}

}  // extern "C"
