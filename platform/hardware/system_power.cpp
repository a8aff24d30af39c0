#include "hardware/system_power.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"

namespace ce {
namespace {

std::atomic<SystemPowerHook> g_hook{nullptr};

}  // namespace

void SetSystemPowerHook(SystemPowerHook hook) { g_hook.store(hook); }

bool RequestSystemPowerState(std::u16string_view state, std::uint32_t flags) {
  char flag_text[16];
  std::snprintf(flag_text, sizeof flag_text, "0x%08X", static_cast<unsigned>(flags));
  AppendDeviceLog("power", "system state " + (state.empty() ? std::string("-") : WideToUtf8(state)) +
                               " " + flag_text);
  const SystemPowerHook hook = g_hook.load();
  return hook ? hook(state, flags) : true;
}

}  // namespace ce
