/*
 * Writes a map of supplies to disk as one folder per supply with a file per attribute; the battery
 * helper is a one-entry tree passed through the same function.
 */
#include "testing/host_power_supplies.h"

#include <fstream>

#include "testing/temp_device.h"

namespace ce::testing {

std::filesystem::path MakeHostPowerSupplies(const std::string& name, const SupplyTree& tree) {
  const std::filesystem::path root = TestDevicePath() / "host-power" / name;
  // Without this, supplies or files from an earlier call with the same name would remain beside
  // the new tree.
  std::filesystem::remove_all(root);
  for (const auto& [supply, files] : tree) {
    std::filesystem::create_directories(root / supply);
    for (const auto& [file, text] : files) std::ofstream(root / supply / file) << text;
  }
  return root;
}

std::filesystem::path MakeHostBattery(const std::string& name, int percent) {
  return MakeHostPowerSupplies(
      name, {{"BAT0", {{"type", "Battery\n"}, {"capacity", std::to_string(percent) + "\n"}, {"status", "Discharging\n"}}}});
}

}  // namespace ce::testing
