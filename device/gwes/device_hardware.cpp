#include "device_hardware.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

#include "ce/power_manager.h"
#include "ce/virtual_keys.h"
#include "ce/window.h"
#include "device_boot.h"
#include "device_server.h"
#include "hardware/power_notifications.h"
#include "hardware/system_power.h"
#include "kernel/device/device_log.h"
#include "kernel/process/process_table.h"
#include "screen_effects.h"
#include "shell/taskbar/task_bar.h"
#include "vibrator_shake.h"

namespace ce::gwes::device {
namespace {

struct Hardware {
  explicit Hardware(DeviceServer& server) : effects(server), vibrator(effects) {}
  ScreenEffects effects;
  VibratorShake vibrator;
  std::atomic<bool> suspended{false};
  UINT request_message = 0;
};

// The device has one set of hardware, living as long as gwes; null until it is started.
std::atomic<Hardware*> g_hardware{nullptr};
std::atomic<HWND> g_power_window{nullptr};

void Suspend(Hardware& hardware) {
  if (hardware.suspended.exchange(true)) return;
  BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_SUSPEND, u"suspend");
  hardware.effects.SetBlank(true);
  AppendDeviceLog("power", "suspended: the screen is off");
}

// The device wakes as it does from its power button: the screen comes back, then programs hear of
// the resume and of the new state.
void Resume(Hardware& hardware) {
  if (!hardware.suspended.exchange(false)) return;
  hardware.effects.SetBlank(false);
  BroadcastPowerEvent(PBT_RESUME, 0, u"");
  BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_ON, u"on");
  AppendDeviceLog("power", "resumed: the screen is on");
}

// A restart ends every process of the device, then boots again: the boot services and the
// start-up folder's programs. gwes stays, as the device keeps its window system through a soft
// reset here.
void Reset() {
  const int ended = EndDeviceProcesses();
  AppendDeviceLog("power", "reset: ended " + std::to_string(ended) + " device processes");
  StartBootServices();
  const int started = StartStartUpPrograms();
  AppendDeviceLog("power", "reset: booted again; started " + std::to_string(started) + " start-up programs");
}

}  // namespace

int EndDeviceProcesses() {
  const pid_t self = ::getpid();
  int ended = 0;
  for (const DeviceProcess& process : ListDeviceProcesses()) {
    if (process.pid == self || process.pid <= 1) continue;
    const auto live = FindDeviceProcess(process.pid);
    if (!live || live->start_time != process.start_time) continue;
    if (::kill(process.pid, SIGKILL) == 0) ++ended;
    UnregisterDeviceProcess(process.pid, process.start_time);
  }
  return ended;
}

namespace {

bool Carry(Hardware& hardware, DevicePowerRequest request) {
  switch (request) {
    case DevicePowerRequest::kOff: Suspend(hardware); return true;
    case DevicePowerRequest::kOn: Resume(hardware); return true;
    case DevicePowerRequest::kToggle:
      if (hardware.suspended) Resume(hardware);
      else Suspend(hardware);
      return true;
    case DevicePowerRequest::kReset: Reset(); return true;
  }
  return false;
}

LRESULT CALLBACK PowerWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Hardware* const hardware = g_hardware.load();
  if (hardware && msg == hardware->request_message && msg != 0) {
    if (wp > static_cast<WPARAM>(DevicePowerRequest::kReset)) return 0;
    return Carry(*hardware, static_cast<DevicePowerRequest>(wp)) ? 1 : 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

void Post(DevicePowerRequest request) {
  const Hardware* const hardware = g_hardware.load();
  if (const HWND window = g_power_window.load(); window && hardware)
    PostMessage(window, hardware->request_message, static_cast<WPARAM>(request), 0);
}

// SetSystemPowerState and the reboot control of this process come here; the work is done on the
// power window's thread.
bool OnSystemPowerRequest(std::u16string_view state, std::uint32_t flags) {
  const auto request = DevicePowerRequestFor(state, flags);
  if (!request) return false;
  Post(*request);
  return true;
}

}  // namespace

bool HandleHardwareKey(BYTE vk, DWORD flags) {
  const Hardware* const hardware = g_hardware.load();
  if (!hardware) return false;
  if (vk == VK_OFF) {
    if (!(flags & KEYEVENTF_KEYUP)) Post(DevicePowerRequest::kToggle);
    return true;
  }
  if (hardware->suspended.load()) return true;
  // The Start key opens the start menu as the task bar's start icon does; no window sees it.
  if (vk == VK_LWIN) {
    if (!(flags & KEYEVENTF_KEYUP)) ce::shell::OpenStartMenu();
    return true;
  }
  return false;
}

void StartDeviceHardware(DeviceServer& server) {
  static auto hardware = std::make_unique<Hardware>(server);
  hardware->request_message = RegisterWindowMessage(kDevicePowerRequestMessage);
  WNDCLASS wc{};
  wc.lpfnWndProc = PowerWindowProc;
  wc.lpszClassName = kDevicePowerClass;
  RegisterClass(&wc);
  g_power_window = CreateWindowEx(0, kDevicePowerClass, u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!g_power_window.load()) AppendDeviceLog("power", "cannot create the power window");
  g_hardware = hardware.get();
  SetSystemPowerHook(OnSystemPowerRequest);
  if (!hardware->vibrator.Watch()) AppendDeviceLog("vibrator", "cannot watch the vibrator's state");
}

}  // namespace ce::gwes::device
