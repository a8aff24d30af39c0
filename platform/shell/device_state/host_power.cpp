/*
 * Builds a PowerState from a folder with one subfolder per power supply. ReadHostPowerState sorts
 * the supplies by their type line, lets ReadBattery fill in the charge, voltage, current and
 * temperature, and settles the AC line last, since that may depend on the charging bit. A value
 * that can't be read keeps the default PowerState starts with.
 */
#include "shell/device_state/host_power.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "ce/power.h"

namespace ce::shell {
namespace {

// The files are a line of text each; a longer one is not a value.
constexpr std::streamsize kMaxLine = 64;

std::optional<std::string> ReadLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string line(kMaxLine, '\0');
  in.getline(line.data(), kMaxLine);
  // gcount counts the newline that getline takes out but doesn't store, so "85" with a newline
  // gives 3 and leaves a '\0' at the end, which the loop below strips.
  line.resize(static_cast<std::size_t>(in.gcount() > 0 ? in.gcount() : 0));
  while (!line.empty() && (line.back() == '\0' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

std::optional<long long> ReadNumber(const std::filesystem::path& file) {
  const auto line = ReadLine(file);
  if (!line) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(line->data(), line->data() + line->size(), value);
  // The whole line must be a number: "85%" and an empty line both give nullopt.
  if (error != std::errc() || end != line->data() + line->size()) return std::nullopt;
  return value;
}

long long Clamp(long long value, long long low, long long high) { return value < low ? low : value > high ? high : value; }

void ReadBattery(const std::filesystem::path& supply, PowerState& state) {
  // Clamped before the cast, as 300 would otherwise wrap to 44 in eight bits.
  if (const auto capacity = ReadNumber(supply / "capacity"))
    state.battery_percent = static_cast<std::uint8_t>(Clamp(*capacity, 0, 100));
  if (const auto microvolts = ReadNumber(supply / "voltage_now"))
    state.voltage_mv = static_cast<std::uint32_t>(Clamp(*microvolts / 1000, 0, 100000));
  if (const auto microamps = ReadNumber(supply / "current_now"))
    state.current_ma = static_cast<std::int32_t>(Clamp(*microamps / 1000, -100000, 100000));
  if (const auto temperature = ReadNumber(supply / "temp"))
    state.temperature = static_cast<std::uint32_t>(Clamp(*temperature, 0, 2000));
  const auto status = ReadLine(supply / "status");
  const bool charging = status && *status == "Charging";
  // Comes after the capacity is read, because the flag is derived from it.
  state.battery_flag = BatteryFlagForPercent(state.battery_percent, charging);
}

}  // namespace

std::uint8_t BatteryFlagForPercent(std::uint8_t percent, bool charging) {
  std::uint8_t flag = percent > 33 ? BATTERY_FLAG_HIGH : percent > 5 ? BATTERY_FLAG_LOW : BATTERY_FLAG_CRITICAL;
  if (charging) flag |= BATTERY_FLAG_CHARGING;
  return flag;
}

PowerState ReadHostPowerState(const std::filesystem::path& folder) {
  PowerState state;
  bool has_battery = false;
  bool has_charger = false;
  bool charger_online = false;
  std::error_code error;
  // With the error code, a folder that can't be opened yields no entries instead of throwing, and
  // the defaults are returned.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto type = ReadLine(entry.path() / "type");
    if (!type) continue;
    // The first battery listed wins; later ones are ignored.
    if (*type == "Battery" && !has_battery) {
      has_battery = true;
      ReadBattery(entry.path(), state);
    } else if (*type == "Mains" || *type == "USB") {
      has_charger = true;
      // One online charger is enough, whatever the others say.
      if (ReadNumber(entry.path() / "online").value_or(0) == 1) charger_online = true;
    }
  }
  if (!has_battery) return PowerState{};
  // A battery without a charger the host can see runs on it unless it says it is charging.
  const bool online = has_charger ? charger_online : (state.battery_flag & BATTERY_FLAG_CHARGING) != 0;
  state.ac_line = online ? AC_LINE_ONLINE : AC_LINE_OFFLINE;
  return state;
}

}  // namespace ce::shell
