// A device boots with its registered services running: gwes starts the services host as the
// device comes up, and a program reaches the service by its device name.
#include <gtest/gtest.h>

#include <chrono>

#include "service.h"
#include "testing/e2e/headless_device.h"
#include "windows.h"

namespace {

namespace e2e = ce::testing::e2e;

void SetString(HKEY key, const char16_t* name, const std::u16string& value) {
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

void SetDword(HKEY key, const char16_t* name, DWORD value) {
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The test library's service under Services\<name> with its prefix, as setup registers one; the
// caller adds the rest and closes the key. Null when the key cannot be made.
HKEY RegisterTestService(const std::u16string& name, const char16_t* prefix) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, (u"Services\\" + name).c_str(), 0, nullptr, 0, 0, nullptr, &key,
                     &disposition) != ERROR_SUCCESS)
    return nullptr;
  SetString(key, u"Dll", u"tstsvc.dll");
  SetString(key, u"Prefix", prefix);
  SetDword(key, u"Index", 0);
  return key;
}

TEST(BootE2eTest, DeviceStartsWithItsBootServiceRunning) {
  e2e::InstallFile(e2e::BuildFolder() / "tst_service.so", e2e::HostPath("\\Windows\\tstsvc.dll"));
  const HKEY key = RegisterTestService(u"Boot Test", u"TST");
  ASSERT_NE(key, nullptr);
  SetDword(key, u"Context", 0x55);
  SetDword(key, u"Keep", 1);
  SetDword(key, u"Order", 1);
  RegCloseKey(key);

  e2e::HeadlessDevice device;
  ASSERT_TRUE(device.started()) << device.failure();
  ASSERT_TRUE(device.LogHasAfter("services: Boot Test started", 0));
  const HANDLE service = CreateFile(u"TST0:", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(service, INVALID_HANDLE_VALUE) << GetLastError();
  if (service != INVALID_HANDLE_VALUE) CloseHandle(service);

  // The host ends with its last service, before the device stops.
  const HANDLE running = GetServiceHandle(const_cast<LPWSTR>(u"TST0:"), nullptr, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(DeregisterService(running));
}

}  // namespace

namespace {

// What the test service recorded under HKEY_LOCAL_MACHINE "Test\TST"; 0 when nothing.
DWORD Recorded(const char16_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  if (RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS) value = 0;
  RegCloseKey(key);
  return value;
}

void ClearRecord(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, 0, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, name);
  RegCloseKey(key);
}

}  // namespace

// The service's thread makes a window, watches a registry value and plays a sound: each starts
// threads of the platform that outlive it, which the host must not wait for.
TEST(BootE2eTest, ServiceWhoseThreadUsedWindowsWatchesAndSoundUnloadsPromptly) {
  e2e::InstallFile(e2e::BuildFolder() / "coredll.dll", e2e::HostPath("\\Windows\\coredll.dll"));
  e2e::InstallFile(e2e::BuildFolder() / "services.exe", e2e::HostPath("\\Windows\\services.exe"));
  e2e::InstallFile(e2e::BuildFolder() / "tst_service.so", e2e::HostPath("\\Windows\\tstsvc.dll"));
  RegDeleteKey(HKEY_LOCAL_MACHINE, u"Services\\Boot Test");
  e2e::HeadlessDevice device(e2e::DeviceOptions{.install_package = false});
  ASSERT_TRUE(device.started()) << device.failure();
  RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\TST");
  const HKEY key = RegisterTestService(u"Window Test", u"WIN");
  ASSERT_NE(key, nullptr);
  RegCloseKey(key);

  for (DWORD activation = 1; activation <= 2; ++activation) {
    ClearRecord(u"WindowDeinit");
    ClearRecord(u"WindowThreadEnded");
    const std::size_t mark = device.LogMark();
    const HANDLE service = ActivateService(u"Window Test", 0);
    ASSERT_NE(service, nullptr) << GetLastError();
    ASSERT_TRUE(device.WaitWindow("TstServiceWindow"));
    ASSERT_TRUE(e2e::WaitFor([&] { return device.LogHasAfter("sound: play", mark); }));
    EXPECT_EQ(Recorded(u"Attaches"), activation) << "the library was not loaded afresh";

    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(DeregisterService(service));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(Recorded(u"WindowDeinit"), 1u);
    EXPECT_EQ(Recorded(u"WindowThreadEnded"), 1u);
    EXPECT_EQ(Recorded(u"Detaches"), activation) << "the library stayed loaded";
  }
}
