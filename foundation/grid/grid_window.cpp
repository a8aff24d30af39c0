/*
 * Registers the window class and routes its messages to the handlers. The per-window state is
 * created at WM_CREATE, kept in the window's user data and freed at WM_DESTROY; outside that span
 * messages get default handling. The control's own messages go to OnRowMessage as one range, ahead
 * of the switch over system messages.
 */
#include <memory>

#include "foundation/grid/grid_state.h"

namespace foundation::grid {
namespace {

// The cast to short keeps the sign: 0xFFFF becomes -1, a point just outside the client area,
// instead of 65535.
POINT PointOf(LPARAM lp) { return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; }

void OnCreate(HWND hwnd) {
  auto state = std::make_unique<GridExState>();
  state->textColor = GetSysColor(COLOR_WINDOWTEXT);
  // The background has to be set before MakeImageList, which copies it into the list.
  state->backgroundColor = GetSysColor(COLOR_WINDOW);
  state->imageList = MakeImageList(state->view, state->backgroundColor);
  MakeFont(*state);
  // Ownership passes to the window here, and OnDestroy takes it back.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
}

void OnDestroy(HWND hwnd) {
  std::unique_ptr<GridExState> state(StateOf(hwnd));
  // Cleared before the state is freed, so that messages arriving after WM_DESTROY do not reach a
  // dead pointer.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  if (state && state->ownsImageList) ImageList_Destroy(state->imageList);
}

}  // namespace

GridExState* StateOf(HWND hwnd) { return reinterpret_cast<GridExState*>(GetWindowLongPtr(hwnd, GWLP_USERDATA)); }

}  // namespace foundation::grid

bool RegisterGridExClass(HINSTANCE instance) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &GridExWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kGridExClass;
  return RegisterClass(&wc) != 0;
}

LRESULT GridExWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  using namespace foundation::grid;
  if (msg == WM_CREATE) {
    OnCreate(hwnd);
    return 0;
  }
  GridExState* state = StateOf(hwnd);
  if (!state) return DefWindowProc(hwnd, msg, wp, lp);
  // Numbers inside the range without a case of their own, such as WM_USER + 107, return 0 from
  // OnRowMessage.
  if (msg >= GEM_SETVIEW && msg <= GEM_SETHOLDMODE) return OnRowMessage(hwnd, *state, msg, wp, lp);
  switch (msg) {
    case WM_DESTROY:
      OnDestroy(hwnd);
      return 0;
    case WM_SIZE:
      UpdateScrollRange(hwnd, *state);
      return 0;
    case WM_PAINT:
      OnPaint(hwnd, *state);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background is erased, since OnPaint fills it in its bitmap and a separate erase
      // would flicker.
      return 1;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between controls.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, *state, wp);
      return 0;
    case WM_KEYUP:
      OnKeyUp(hwnd, *state, wp);
      return 0;
    case WM_VSCROLL:
      OnVScroll(hwnd, *state, LOWORD(wp));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(hwnd, *state, PointOf(lp));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(hwnd, *state, PointOf(lp));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}
