/*
 * Checks that the Bluetooth and WiFi switches end up in the hardware state values that the
 * registry broker keeps under System\State\Hardware. The Bluetooth tests load bthutil.dll from the
 * device's file system and call its exports through function pointers. The WiFi tests use the
 * power manager calls, partly through a helper that finds the adapter from registry entries as the
 * system would. After each switch a test compares the broker's bits, and mostly also the mode or
 * power state that the API reports back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bthutil.h"
#include "ce/registry_broker.h"
#include "hardware/power_devices.h"
#include "kernel/device/device_root.h"
#include "pm.h"
#include "windows.h"

namespace hardware_test {
namespace {

// Uses EXPECT because ASSERT needs a function that returns void. A failed read is therefore
// reported, and the test goes on with whatever `bits` holds.
DWORD HardwareBits(LPCWSTR value) {
  DWORD bits = 0xFFFFFFFF;
  EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Hardware", value, &bits), S_OK);
  return bits;
}

using GetMode = int (*)(DWORD*);
using SetMode = int (*)(DWORD);

class BluetoothLibrary : public ::testing::Test {
 protected:
  // The library has to be in the device's Windows folder before LoadLibrary is called with its
  // bare name. A failed ASSERT here skips the test body but not TearDown, which is why TearDown
  // checks the handle.
  void SetUp() override {
    const auto windows = ce::DeviceFsRoot() / "Windows";
    std::filesystem::create_directories(windows);
    std::filesystem::copy_file(BTHUTIL_LIBRARY, windows / "bthutil.dll",
                               std::filesystem::copy_options::overwrite_existing);
    library_ = LoadLibrary(u"bthutil.dll");
    ASSERT_NE(library_, nullptr) << GetLastError();
    get_ = reinterpret_cast<GetMode>(GetProcAddress(library_, u"BthGetMode"));
    set_ = reinterpret_cast<SetMode>(GetProcAddress(library_, u"BthSetMode"));
    ASSERT_NE(get_, nullptr);
    ASSERT_NE(set_, nullptr);
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
  }

  HMODULE library_ = nullptr;
  GetMode get_ = nullptr;
  SetMode set_ = nullptr;
};

struct ModeCase {
  DWORD mode;
  DWORD broker_bits;  // power on 0x01, discoverable 0x08
};

TEST_F(BluetoothLibrary, ModeChangesTheBrokerBitsAndIsKept) {
  // Power off follows each of the other modes, so bits must be cleared as well as set.
  // Discoverable expects 0x09, which is power (0x01) plus discoverable (0x08); connectable expects
  // power alone.
  for (const auto& c : {ModeCase{BTH_DISCOVERABLE, 0x09}, ModeCase{BTH_POWER_OFF, 0x00},
                        ModeCase{BTH_CONNECTABLE, 0x01}, ModeCase{BTH_POWER_OFF, 0x00}}) {
    SCOPED_TRACE(c.mode);
    ASSERT_EQ(set_(c.mode), 0);
    // Starts at a value that is none of the tested modes, so a getter that writes nothing cannot
    // pass.
    DWORD mode = 0xFF;
    ASSERT_EQ(get_(&mode), 0);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(HardwareBits(u"Bluetooth") & 0x09u, c.broker_bits);
  }
}

TEST_F(BluetoothLibrary, UnknownModeIsRefused) {
  ASSERT_EQ(set_(BTH_CONNECTABLE), 0);
  EXPECT_EQ(set_(3), static_cast<int>(ERROR_INVALID_PARAMETER));
  DWORD mode = 0;
  ASSERT_EQ(get_(&mode), 0);
  // The refused call must leave the earlier mode in force.
  EXPECT_EQ(mode, BTH_CONNECTABLE);
  EXPECT_EQ(get_(nullptr), static_cast<int>(ERROR_INVALID_PARAMETER));
}

std::vector<std::u16string> Sorted(std::vector<std::u16string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Lists the subkeys of `path` when `keys` is true, otherwise its value names. A key that cannot be
// opened gives an empty list, and sorting makes the result independent of the registry's order.
std::vector<std::u16string> Names(LPCWSTR path, bool keys) {
  HKEY key = nullptr;
  std::vector<std::u16string> names;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  for (DWORD index = 0;; ++index) {
    WCHAR name[MAX_PATH];
    // Has to be set again on each pass, because the call replaces the buffer size with the length
    // of the name it returned.
    DWORD length = MAX_PATH;
    const LONG result = keys ? RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)
                             : RegEnumValue(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    // Running out of entries is the normal way out; other errors end the list in the same way.
    if (result != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return Sorted(names);
}

// The WiFi toggle as the system does it: the adapter is found through the power manager's
// registry entries and switched between D0 and its suspend state.
DWORD ToggleWiFiAsTheSystemDoes() {
  const std::u16string state_key = u"System\\CurrentControlSet\\Control\\Power\\State";
  const auto devices = Names(state_key.c_str(), false);
  // Device names are the values of the State key, while device classes are the subkeys of its
  // Suspend key.
  const auto classes = Names((state_key + u"\\Suspend").c_str(), true);
  if (classes.empty()) return ERROR_FILE_NOT_FOUND;
  DWORD suspend = 0xFFFFFFFF;
  RegistryGetDWORD(HKEY_LOCAL_MACHINE, (state_key + u"\\Suspend\\" + classes[0]).c_str(), u"", &suspend);
  // A device belongs to the class when its name contains the class name, as in "{class}\DEVICE".
  const auto device = std::find_if(devices.begin(), devices.end(), [&](const std::u16string& name) {
    return name.find(classes[0]) != std::u16string::npos;
  });
  if (device == devices.end()) return ERROR_FILE_NOT_FOUND;
  // Points into `devices`, which must stay alive and unchanged until the last call below.
  auto* name = const_cast<WCHAR*>(device->c_str());
  CEDEVICE_POWER_STATE state = PwrDeviceUnspecified;
  if (const DWORD error = GetDevicePower(name, POWER_NAME, &state)) return error;
  // Any state but D0 leads to D0, and D0 leads to the suspend state read above. The test sees D0
  // after the first toggle and D4 after the second.
  const auto next = state != D0 ? D0 : static_cast<CEDEVICE_POWER_STATE>(static_cast<int>(suspend));
  // This call signals failure with a null handle and GetLastError, whereas GetDevicePower and
  // SetDevicePower return the error itself.
  if (!SetPowerRequirement(name, next, POWER_NAME | POWER_FORCE, nullptr, 0)) return GetLastError();
  return SetDevicePower(name, POWER_NAME, next);
}

TEST(WiFiPower, ToggleFollowsTheBrokerBit) {
  // Must come first: the toggle looks the adapter up in the registry and returns
  // ERROR_FILE_NOT_FOUND when no entry is there.
  ASSERT_TRUE(ce::SeedPowerDevices());
  EXPECT_EQ(HardwareBits(u"WiFi") & 0x02u, 0u);
  ASSERT_EQ(ToggleWiFiAsTheSystemDoes(), ERROR_SUCCESS);
  EXPECT_EQ(HardwareBits(u"WiFi") & 0x02u, 0x02u);
  CEDEVICE_POWER_STATE state = PwrDeviceUnspecified;
  ASSERT_EQ(GetDevicePower(const_cast<WCHAR*>(ce::kWiFiPowerName), POWER_NAME, &state), ERROR_SUCCESS);
  EXPECT_EQ(state, D0);

  ASSERT_EQ(ToggleWiFiAsTheSystemDoes(), ERROR_SUCCESS);
  EXPECT_EQ(HardwareBits(u"WiFi") & 0x02u, 0u);
  ASSERT_EQ(GetDevicePower(const_cast<WCHAR*>(ce::kWiFiPowerName), POWER_NAME, &state), ERROR_SUCCESS);
  EXPECT_EQ(state, D4);
}

TEST(WiFiPower, UnknownDeviceOrAddressingFails) {
  CEDEVICE_POWER_STATE state = D0;
  WCHAR unknown[] = u"{98C5250D-C29A-4985-AE5F-AFE5367E5006}\\NOPE1";
  EXPECT_EQ(GetDevicePower(unknown, POWER_NAME, &state), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetDevicePower(unknown, POWER_NAME, D0), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetPowerRequirement(unknown, D0, POWER_NAME, nullptr, 0), nullptr);
  auto* wifi = const_cast<WCHAR*>(ce::kWiFiPowerName);
  // Without POWER_NAME the call is refused even though the name itself is valid.
  EXPECT_EQ(GetDevicePower(wifi, 0, &state), ERROR_INVALID_PARAMETER);
  // PwrDeviceMaximum marks the end of the enumeration and is not a state a device can take.
  EXPECT_EQ(SetDevicePower(wifi, POWER_NAME, PwrDeviceMaximum), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(ReleasePowerRequirement(nullptr), ERROR_INVALID_HANDLE);
}

TEST(WiFiPower, RequirementIsReleasedOnce) {
  HANDLE requirement = SetPowerRequirement(const_cast<WCHAR*>(ce::kWiFiPowerName), D0, POWER_NAME, nullptr, 0);
  ASSERT_NE(requirement, nullptr);
  // The requirement alone must switch the adapter on; SetDevicePower is not called here.
  EXPECT_EQ(HardwareBits(u"WiFi") & 0x02u, 0x02u);
  EXPECT_EQ(ReleasePowerRequirement(requirement), ERROR_SUCCESS);
  EXPECT_EQ(ReleasePowerRequirement(requirement), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace hardware_test
