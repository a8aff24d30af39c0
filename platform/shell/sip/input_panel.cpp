/*
 * Draws an on-screen keyboard in a topmost popup and posts the character of a tapped key to the
 * focus window. Painting and tapping both take their geometry from the keyboard layout, scaled to
 * the current client area. InputPanel creates the window hidden on first use and keeps its handle
 * in g_panel.
 */
#include "shell/sip/input_panel.h"

#include <atomic>

#include "controls/look.h"
#include "gwes/screen/display_config.h"
#include "shell/gdi_owner.h"
#include "shell/menubar/menu_bar.h"
#include "shell/sip/keyboard_layout.h"
#include "ce/shell_sip.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr COLORREF kPanelColour = RGB(0xDE, 0xE3, 0xEF);
constexpr COLORREF kKeyColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kKeyFrame = RGB(0x7B, 0x86, 0xA5);
constexpr COLORREF kLabelColour = RGB(0x00, 0x00, 0x00);

std::atomic<HWND> g_panel{nullptr};

void OnPaint(HWND panel) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(panel, &ps);
  RECT client{};
  GetClientRect(panel, &client);
  controls::FillSolid(dc, client, kPanelColour);
  const SelectedObject font(dc, controls::DialogFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kLabelColour);
  for (const PanelKey& key : KeyboardKeys()) {
    // The inset leaves a two-pixel gap between neighbours on screen. OnTap uses the full
    // rectangle, so a tap in the gap still reaches a key.
    const RECT rect = controls::Inset(KeyRect(key, client.right, client.bottom), 1, 1);
    controls::FillSolid(dc, rect, kKeyColour);
    controls::DrawFrame(dc, rect, kKeyFrame);
    RECT text = rect;
    DrawText(dc, key.label, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  EndPaint(panel, &ps);
}

void OnTap(HWND panel, LPARAM lp) {
  RECT client{};
  GetClientRect(panel, &client);
  const PanelKey* key = KeyAt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), client.right, client.bottom);
  HWND focus = GetFocus();
  // Posted, so the tap does not wait for the receiver; the 1 is the repeat count. Nothing is typed
  // between keys, without a focus window or when the panel itself has the focus.
  if (key && focus && focus != panel) PostMessage(focus, WM_CHAR, key->character, 1);
}

LRESULT CALLBACK InputPanelProc(HWND panel, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint(panel);
      return 0;
    case WM_LBUTTONDOWN:
      OnTap(panel, lp);
      return 0;
    case WM_SETTINGCHANGE: {
      // The screen or menu bar may have changed size, so the panel docks itself again, keeping its
      // place in the window order and taking no activation.
      const RECT rect = InputPanelRect();
      SetWindowPos(panel, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY:
      g_panel.compare_exchange_strong(panel, nullptr);
      return DefWindowProc(panel, msg, wp, lp);
    default:
      return DefWindowProc(panel, msg, wp, lp);
  }
}


}  // namespace

RECT InputPanelRect() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - MenuBarHeight();
  return {0, bottom - gwes::ScaleForDpi(kInputPanelHeightAt96), width, bottom};
}

HWND InputPanel() {
  // The handle is checked again because the window may have been destroyed since it was stored.
  if (HWND panel = g_panel.load(); panel && IsWindow(panel)) return panel;
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = InputPanelProc;
    wc.lpszClassName = kInputPanelClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  const RECT rect = InputPanelRect();
  // WS_EX_NOACTIVATE keeps a tap from activating the panel, so the focus stays with the window
  // being typed into. Without WS_VISIBLE it starts hidden.
  HWND panel = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kInputPanelClass, u"Input Panel", WS_POPUP, rect.left,
                              rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, nullptr,
                              nullptr);
  g_panel = panel;
  return panel;
}

// Only looks at the stored handle, so asking does not create the panel.
bool InputPanelShown() {
  HWND panel = g_panel.load();
  return panel && IsWindowVisible(panel);
}

}  // namespace ce::shell
