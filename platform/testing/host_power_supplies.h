// A host power-supply folder as Linux lays it out (/sys/class/power_supply), made in the test
// device's folder for the code that reads the host's power.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace ce::testing {

// Supply name -> file name -> contents ("BAT0" -> "capacity" -> "42\n").
using SupplyTree = std::map<std::string, std::map<std::string, std::string>>;

// Makes the folder `name` afresh with the tree in it and returns it.
std::filesystem::path MakeHostPowerSupplies(const std::string& name, const SupplyTree& tree);

// One discharging battery at the percent, on no charger.
std::filesystem::path MakeHostBattery(const std::string& name, int percent);

}  // namespace ce::testing
