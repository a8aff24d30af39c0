// time set: moves the device's clock (an offset from the host's, kept with the device).
#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "exit_codes.h"
#include "gwes/remote/control_protocol.h"
#include "kernel/device/device_root.h"
#include "kernel/time/device_clock.h"
#include "pim/events/pim_state.h"
#include "shell/device_state/device_state.h"

namespace cectl {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// A century either way is as far as the device's clock is asked to go.
constexpr long long kMaxOffsetSeconds = 100ll * 366 * 86400;
constexpr DWORD kBroadcast = 0xFFFF;

std::optional<std::int64_t> TargetTicks(Arguments args) {
  if (args.size() == 2) {
    if (args[0] != "offset") return std::nullopt;
    const auto seconds = ParseInteger(args[1], -kMaxOffsetSeconds, kMaxOffsetSeconds);
    if (!seconds) return std::nullopt;
    return ce::HostUtcTicks() + *seconds * kTicksPerSecond;
  }
  return ParseIsoTime(args[0]);
}

}  // namespace

int TimeSetCommand(Arguments args, Console& console) {
  const auto ticks = TargetTicks(args);
  if (!ticks) {
    console.err << "cectl: time set takes an ISO 8601 time (2026-12-17T08:30:00Z) or offset SECONDS\n";
    return kExitUsage;
  }
  if (!ce::SetDeviceUtcTicks(*ticks)) {
    console.err << "cectl: the device's clock cannot be stored\n";
    return kExitFailed;
  }
  // Whoever watches the time value (or the broker's PIM values, which follow the clock) redraws now
  // rather than at the next minute; a running device's windows hear of the change too.
  ce::shell::WriteDateTimeState();
  ce::pim::UpdatePimState();
  if (auto client = ce::gwes::control::ControlClient::Connect(ce::DeviceRoot()))
    client->PostMessage(kBroadcast, WM_SETTINGCHANGE, 0, 0);
  return kExitOk;
}

}  // namespace cectl
