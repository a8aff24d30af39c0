/*
 * Turns screen points and key codes into mouse_event and keybd_event calls. The Inject functions
 * only queue input; the others call them and then Pump, so the calling thread's windows have
 * handled the input on return.
 */
#include "testing/input_injection.h"

namespace ce::testing {
namespace {

// mouse_event's absolute coordinates: 0..65535 across the screen, rounded up so that the point
// maps back to the same pixel.
DWORD Absolute(LONG pixel, int extent) {
  // With an extent of 240, pixel 100 gives 27307, and 27307 * 240 / 65536 is 100 again; rounded
  // down, 27306 would map to 99. The product is taken in 64 bits because it passes 32 bits for
  // large coordinates.
  return static_cast<DWORD>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

}  // namespace

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    // The wait ends after 20 ms even without a message, so a condition changed by another thread
    // is still noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

void InjectPen(DWORD flags, POINT screen) {
  mouse_event(flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE, Absolute(screen.x, GetSystemMetrics(SM_CXSCREEN)),
              Absolute(screen.y, GetSystemMetrics(SM_CYSCREEN)), 0, 0);
}

void InjectTap(POINT screen) {
  InjectPen(MOUSEEVENTF_LEFTDOWN, screen);
  InjectPen(MOUSEEVENTF_LEFTUP, screen);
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

}  // namespace ce::testing
