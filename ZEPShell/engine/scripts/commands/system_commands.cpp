/*
 * Drives the device by three routes: a kernel call for the reset, simulated key presses for power
 * and the Start menu, and a message to the task bar for the control panel.
 */
#include <windows.h>

#include <pkfuncs.h>

#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/program.h"

namespace {

// The task bar's request to open the control panel.
inline constexpr UINT kTaskBarControlPanel = 0x047A;

void PressKey(BYTE key) {
  keybd_event(key, 0, 0, 0);
  // Without the release the system would go on treating the key as held down.
  keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

}  // namespace

void SoftResetCommand(int, int, std::u16string&, std::int32_t) {
  if (TheProgram().ShowMessageBox(u"Are you sure you want to reset your device?", u"Confirmation",
                                  MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}

void ShutdownCommand(int, int, std::u16string&, std::int32_t) { PressKey(VK_OFF); }

void StartMenuCommand(int, int, std::u16string&, std::int32_t) { PressKey(VK_LWIN); }

void ControlPanelCommand(int, int, std::u16string&, std::int32_t) {
  // Posted, so the script does not wait for the task bar to act.
  if (const HWND taskBar = FindWindow(u"HHTaskbar", nullptr)) PostMessage(taskBar, kTaskBarControlPanel, 0, 0);
}
