/*
 * Logs a request to change the system's power state, then passes it to the hook if this process
 * installed one, or else posts it to the device server's window. The hook gets the name and flags
 * as they came; the posting path first reduces them to one DevicePowerRequest.
 */
#include "hardware/system_power.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "ce/power_manager.h"
#include "ce/window.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

std::atomic<SystemPowerHook> g_hook{nullptr};

}  // namespace

void SetSystemPowerHook(SystemPowerHook hook) { g_hook.store(hook); }

std::optional<DevicePowerRequest> DevicePowerRequestFor(std::u16string_view state, std::uint32_t flags) {
  // The order settles mixed requests: the name "on" with POWER_STATE_RESET is a reset. Names must
  // match in case.
  if (state == u"reset" || (flags & POWER_STATE_RESET)) return DevicePowerRequest::kReset;
  if (state == u"suspend" || state == u"off" || (flags & (POWER_STATE_SUSPEND | POWER_STATE_OFF)))
    return DevicePowerRequest::kOff;
  if (state == u"on" || (flags & POWER_STATE_ON)) return DevicePowerRequest::kOn;
  return std::nullopt;
}

namespace {

// Posted, not sent: a reset ends the asking process too.
bool PostToDeviceServer(std::u16string_view state, std::uint32_t flags) {
  const auto request = DevicePowerRequestFor(state, flags);
  if (!request) return false;
  const HWND window = FindWindow(kDevicePowerClass, nullptr);
  if (!window) return true;  // no device server: as before, logging is all there is
  // True means the message was queued, not that the change was made. Both processes get the same
  // message number by registering the same string.
  return PostMessage(window, RegisterWindowMessage(kDevicePowerRequestMessage), static_cast<WPARAM>(*request), 0) != FALSE;
}

}  // namespace

bool RequestSystemPowerState(std::u16string_view state, std::uint32_t flags) {
  char flag_text[16];
  std::snprintf(flag_text, sizeof flag_text, "0x%08X", static_cast<unsigned>(flags));
  AppendDeviceLog("power", "system state " + (state.empty() ? std::string("-") : WideToUtf8(state)) +
                               " " + flag_text);
  // Loaded once, so a hook cleared between the test and the call does not leave a null to call.
  const SystemPowerHook hook = g_hook.load();
  return hook ? hook(state, flags) : PostToDeviceServer(state, flags);
}

}  // namespace ce
