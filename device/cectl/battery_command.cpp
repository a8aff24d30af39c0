// battery, battery backup: the device's batteries as a person sets them. A set battery stays as
// set until `host`; each change reaches the device's power notification queues at once.
#include <ostream>

#include "arguments.h"
#include "commands.h"
#include "exit_codes.h"
#include "shell/device_state/battery_setting.h"

namespace cectl {
namespace {

using ce::shell::Battery;
using ce::shell::BatteryChoice;

constexpr long long kMaxPercent = 100;

// When follow_host is true, choice keeps its defaults and SetBatteryCommand does not use it.
struct BatteryRequest {
  bool follow_host = false;
  BatteryChoice choice;
};

// The range check comes before the cast, so the value fits in a byte. ParseInteger also takes
// hexadecimal, so "0x32" means 50.
std::optional<std::uint8_t> Percent(const std::string& text) {
  const auto percent = ParseInteger(text, 0, kMaxPercent);
  if (!percent) return std::nullopt;
  return static_cast<std::uint8_t>(*percent);
}

// PERCENT | charging [PERCENT] | none | unknown | host
std::optional<BatteryRequest> ParseBatteryRequest(Arguments args) {
  using State = BatteryChoice::State;
  // Reads the first word unconditionally, so args must hold at least one.
  const std::string& word = args[0];
  // With two words only "charging PERCENT" is accepted; "none 50" is refused.
  if (args.size() == 2) {
    if (word != "charging") return std::nullopt;
    const auto percent = Percent(args[1]);
    if (!percent) return std::nullopt;
    return BatteryRequest{false, {State::kCharging, percent}};
  }
  // The percent stays empty here, so SetBattery is told of charging without a level.
  if (word == "charging") return BatteryRequest{false, {State::kCharging, std::nullopt}};
  if (word == "none") return BatteryRequest{false, {State::kNone, std::nullopt}};
  if (word == "unknown") return BatteryRequest{false, {State::kUnknown, std::nullopt}};
  if (word == "host") return BatteryRequest{true, {}};
  // A bare number means a battery in use: "40" gives kDischarging with 40.
  const auto percent = Percent(word);
  if (!percent) return std::nullopt;
  return BatteryRequest{false, {State::kDischarging, percent}};
}

// Shared by both commands, which differ only in the battery they pass. Text that does not parse
// ends with kExitUsage before any state is touched; a change that cannot be stored ends with
// kExitFailed.
int SetBatteryCommand(Battery battery, Arguments args, Console& console) {
  const auto request = ParseBatteryRequest(args);
  if (!request) {
    console.err << "cectl: a battery takes a percent (0 to 100), charging [PERCENT], none, unknown or host\n";
    return kExitUsage;
  }
  // `host` takes its own call because it ends a setting instead of making one.
  const bool done = request->follow_host ? ce::shell::FollowHostBattery(battery)
                                         : ce::shell::SetBattery(battery, request->choice);
  if (!done) {
    console.err << "cectl: the device's power state cannot be written\n";
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

int BatteryCommand(Arguments args, Console& console) { return SetBatteryCommand(Battery::kMain, args, console); }

int BackupBatteryCommand(Arguments args, Console& console) {
  return SetBatteryCommand(Battery::kBackup, args, console);
}

}  // namespace cectl
