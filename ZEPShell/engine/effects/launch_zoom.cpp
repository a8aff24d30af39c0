/*
 * Paints a growing rectangle straight into a full-screen window, then leaves the window to close
 * itself. LaunchZoom creates it, starts its timer and blocks while the rectangles are filled;
 * ZoomWindowProc handles activation, the timer and destruction once messages are dispatched again.
 * The class must be registered before the first zoom. The two sides share g_zoomWindow.
 */
#include "engine/effects/launch_zoom.h"

#include <aygshell.h>

#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/system/display.h"

#include "foundation/handles/gdi_handles.h"

namespace {

// Set by LaunchZoom and cleared by the window's own WM_DESTROY.
HWND g_zoomWindow = nullptr;

// Set once the launched program has taken the front from the zoom window.
constexpr const char16_t* kLostFrontProp = u"ZEP_ZoomLostFront";

// Lets the new window paint and activate before the growth starts.
void DispatchPendingMessages() {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

}  // namespace

void RegisterZoomWindowClass() {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ZoomWindowProc;
  wc.hInstance = GetModuleHandle(nullptr);
  // No background brush, so erasing does not paint over the growing rectangle.
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kZoomWindowClass;
  RegisterClass(&wc);
}

void UnregisterZoomWindowClass() { UnregisterClass(kZoomWindowClass, GetModuleHandle(nullptr)); }

// For 240 by 320 the first rectangle is (119, 158, 121, 162) and the sixtieth and last is (1, 1,
// 239, 319).
std::vector<RECT> ZoomGrowthRectangles(int width, int height) {
  std::vector<RECT> rectangles;
  if (width < 1 || height < 1) return rectangles;
  const double ratio = static_cast<double>(height) / width;
  const int half = width / 2;
  rectangles.reserve(static_cast<std::size_t>(half / 2 + 1));
  int left = half - 1;
  for (int i = 1; i < half; i += 2, left -= 2) {
    const int top = static_cast<int>(left * ratio);
    rectangles.push_back(RECT{left, top, half + i, height - top});
  }
  return rectangles;
}

void LaunchZoom(COLORREF colour, int width, int height) {
  // The pump below may hand out a theme reload while the launching item is still on the stack.
  const foundation::dialogs::ModalLoop loop;
  const foundation::UniqueBrush brush(CreateSolidBrush(colour));
  const HWND window = CreateWindowEx(WS_EX_TOOLWINDOW, kZoomWindowClass, u"", WS_VISIBLE, 0, 0, GetScreenWidth(),
                                     GetScreenHeight(), nullptr, nullptr, GetModuleHandle(nullptr), nullptr);
  if (!window) return;
  g_zoomWindow = window;
  SetForegroundWindow(window);
  DispatchPendingMessages();

  const HDC dc = GetDC(window);
  // Started before the device context is checked, so that a window that cannot be painted still
  // gets its closing timer.
  SetTimer(window, kZoomCloseTimer, kZoomLifetimeMs, nullptr);
  if (!dc) return;
  for (const RECT& rect : ZoomGrowthRectangles(width, height)) {
    FillRect(dc, &rect, brush.get());
    Sleep(1);
  }
  RECT client{};
  GetClientRect(window, &client);
  // The last growth rectangle can stop short of the edges; this fills the rest.
  FillRect(dc, &client, brush.get());
  ReleaseDC(window, dc);
}

HWND GetZoomWindow() { return g_zoomWindow; }

LRESULT CALLBACK ZoomWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // The value is only a marker; what counts is that the property exists when the window is
        // activated again.
        SetProp(window, kLostFrontProp, reinterpret_cast<HANDLE>(1));
      } else if (GetProp(window, kLostFrontProp)) {
        // In front again: the launched program has gone already, and the desktop is what shows.
        PostMessage(window, WM_CLOSE, 0, 0);
      } else {
        SHFullScreen(window, SHFS_HIDETASKBAR);
        SHFullScreen(window, SHFS_HIDESIPBUTTON);
      }
      break;
    case WM_TIMER:
      if (wParam == kZoomCloseTimer) {
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_DESTROY:
      RemoveProp(window, kLostFrontProp);
      // A newer zoom may already have replaced the handle, and closing an older window must not
      // clear it.
      if (g_zoomWindow == window) g_zoomWindow = nullptr;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // Only validates the area; the colour comes from LaunchZoom's own drawing.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      break;
    }
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
