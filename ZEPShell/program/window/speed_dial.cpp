#include "program/window/speed_dial.h"

#include "foundation/files/file_system.h"
#include "foundation/launch/program_launch.h"
#include "program/kernel/phone_window.h"

namespace {

inline constexpr WPARAM kPoundKey = 0x23;
inline constexpr WPARAM kStarKey = 0x2A;
// The phone program's window appears within a few seconds of its start; beyond that it is not
// coming and the key is dropped.
inline constexpr int kPhoneWindowTries = 50;
inline constexpr DWORD kPhoneWindowRetryMs = 100;

}  // namespace

bool IsSpeedDialKey(WPARAM key) { return (key >= u'0' && key <= u'9') || key == kPoundKey || key == kStarKey; }

void SpeedDial(WPARAM key, LPARAM lParam) {
  if (!FileExistsW(kPhoneProgramPath)) return;
  HWND phone = GetPhoneWindow();
  if (!IsWindow(phone)) {
    RunProgram(kPhoneProgramPath, u"", -1);
    for (int attempt = 0; attempt < kPhoneWindowTries && !IsWindow(phone); ++attempt) {
      phone = FindPhoneWindow();
      if (!IsWindow(phone)) Sleep(kPhoneWindowRetryMs);
    }
    if (!IsWindow(phone)) return;
  }
  SetForegroundWindow(phone);
  PostMessage(phone, WM_KEYDOWN, key, lParam);
  PostMessage(phone, WM_CHAR, key, lParam);
  PostMessage(phone, WM_KEYUP, key, lParam);
}
