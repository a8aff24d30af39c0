/*
 * Shows the wave-out volume as a bar in a popup window and turns taps into volume changes. No
 * volume is kept here: painting reads it from waveOutGetVolume, and a tap on the bar writes it and
 * invalidates the window, so the next WM_PAINT shows the result. Painting and hit testing both
 * take the bar from LevelRect, so they agree on where it is. A tap elsewhere hides the window
 * without destroying it, which lets ShowVolumeControl use it again.
 */
#include "shell/title_bar/volume_control.h"

#include <algorithm>

#include "controls/look.h"
#include "gwes/screen/display_config.h"
#include "shell/gdi_owner.h"
#include "windows.h"

namespace ce::shell {
namespace {

constexpr int kWidthAt96 = 120;
constexpr int kHeightAt96 = 44;
constexpr int kMarginAt96 = 6;
constexpr int kTaskBarAt96 = 26;
constexpr COLORREF kBackColour = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kLevelColour = RGB(0x31, 0x4A, 0x7B);
constexpr COLORREF kFrameColour = RGB(0x7B, 0x86, 0xA5);

RECT LevelRect(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int margin = gwes::ScaleForDpi(kMarginAt96);
  // The bar fills the lower half inside the margin: a client of 120 by 44 with a margin of 6 gives
  // {6, 22, 114, 38}.
  return {margin, client.bottom / 2, client.right - margin, client.bottom - margin};
}

// The louder of the two channels, 0 to 0xFFFF.
DWORD Level() {
  DWORD volume = 0;
  waveOutGetVolume(nullptr, &volume);
  return std::max(LOWORD(volume), HIWORD(volume));
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  controls::FillSolid(dc, client, kBackColour);
  controls::DrawFrame(dc, client, kFrameColour);
  const RECT level = LevelRect(hwnd);
  RECT caption{level.left, 0, level.right, level.top};
  const SelectedObject font(dc, controls::DialogFont());
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, u"Volume", -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  controls::DrawFrame(dc, level, kFrameColour);
  RECT filled = level;
  // The product is taken in 64 bits before the division. Level 0x8000 on a bar 108 pixels wide
  // fills 54 of them.
  filled.right = level.left + static_cast<LONG>((level.right - level.left) * static_cast<long long>(Level()) / 0xFFFF);
  controls::FillSolid(dc, filled, kLevelColour);
  EndPaint(hwnd, &ps);
}

void OnTap(HWND hwnd, LPARAM lp) {
  const RECT level = LevelRect(hwnd);
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (!controls::Contains(level, at)) {
    ShowWindow(hwnd, SW_HIDE);
    return;
  }
  // Dividing by the width less one lets the last pixel reach full volume: offset 107 in a bar of
  // 108 gives 0xFFFF. The max keeps the divisor above zero on a very narrow bar.
  const DWORD value = static_cast<DWORD>((at.x - level.left) * 0xFFFFll / std::max<LONG>(1, level.right - level.left - 1));
  const DWORD channel = std::min<DWORD>(value, 0xFFFF);
  // Both channels get the same value, so a tap evens out any difference between left and right.
  waveOutSetVolume(nullptr, MAKELONG(channel, channel));
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT CALLBACK VolumeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // OnPaint fills the whole client area itself; erasing first would only add flicker.
      return 1;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
      OnTap(hwnd, lp);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

HWND ShowVolumeControl() {
  // Registration is tried once per process and its result kept, so after a failure later calls
  // return null too.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = VolumeProc;
    wc.lpszClassName = kVolumeControlClass;
    return RegisterClass(&wc) != 0;
  }();
  if (!registered) return nullptr;
  HWND hwnd = FindWindow(kVolumeControlClass, nullptr);
  // FindWindow can return another process's window of this class, so the window is used again only
  // when its owner is this process.
  DWORD owner_process = 0;
  if (hwnd) GetWindowThreadProcessId(hwnd, &owner_process);
  if (!hwnd || owner_process != GetCurrentProcessId()) {
    const int width = gwes::ScaleForDpi(kWidthAt96);
    const int height = gwes::ScaleForDpi(kHeightAt96);
    hwnd = CreateWindowEx(WS_EX_TOPMOST, kVolumeControlClass, u"Volume", WS_POPUP,
                          GetSystemMetrics(SM_CXSCREEN) - width, gwes::ScaleForDpi(kTaskBarAt96), width, height,
                          nullptr, nullptr, nullptr, nullptr);
    if (!hwnd) return nullptr;
  }
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  // The volume may have changed while the window was hidden, so a window used again must be
  // redrawn.
  InvalidateRect(hwnd, nullptr, FALSE);
  return hwnd;
}

}  // namespace ce::shell
