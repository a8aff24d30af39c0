// A device boots with its registered services running: gwes starts the services host as the
// device comes up, and a program reaches the service by its device name.
#include <gtest/gtest.h>

#include <chrono>

#include "service.h"
#include "service_records.h"
#include "testing/e2e/headless_device.h"
#include "windows.h"

namespace {

namespace e2e = ce::testing::e2e;
using namespace services_test;

void ClearRecord(const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Test\\TST", 0, 0, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, name);
  RegCloseKey(key);
}

TEST(BootE2eTest, DeviceStartsWithItsBootServiceRunning) {
  e2e::InstallFile(e2e::BuildFolder() / "tst_service.so", e2e::HostPath("\\Windows\\tstsvc.dll"));
  ASSERT_TRUE(RegisterService(u"Boot Test", u"tstsvc.dll", u"TST", 0x55));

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

// The service's thread makes a window, watches a registry value and plays a sound: each starts
// threads of the platform that outlive it, which the host must not wait for.
TEST(BootE2eTest, ServiceWhoseThreadUsedWindowsWatchesAndSoundUnloadsPromptly) {
  e2e::InstallFile(e2e::BuildFolder() / "coredll.dll", e2e::HostPath("\\Windows\\coredll.dll"));
  e2e::InstallFile(e2e::BuildFolder() / "services.exe", e2e::HostPath("\\Windows\\services.exe"));
  e2e::InstallFile(e2e::BuildFolder() / "tst_service.so", e2e::HostPath("\\Windows\\tstsvc.dll"));
  RegDeleteKey(HKEY_LOCAL_MACHINE, u"Services\\Boot Test");
  RegDeleteKey(HKEY_LOCAL_MACHINE, u"Services\\Window Test");
  e2e::HeadlessDevice device(e2e::DeviceOptions{.install_package = false});
  ASSERT_TRUE(device.started()) << device.failure();
  RegDeleteKey(HKEY_LOCAL_MACHINE, u"Test\\TST");
  // Not a boot service: registered while the device's services host may still be reading the boot
  // order, one would be started by it as well as by the test.
  ASSERT_TRUE(RegisterService(u"Window Test", u"tstsvc.dll", u"WIN", 0, false));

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

}  // namespace
