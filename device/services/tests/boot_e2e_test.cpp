// A device boots with its registered services running: gwes starts the services host as the
// device comes up, and a program reaches the service by its device name.
#include <gtest/gtest.h>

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

TEST(BootE2eTest, DeviceStartsWithItsBootServiceRunning) {
  e2e::InstallFile(e2e::BuildFolder() / "tst_service.so", e2e::HostPath("\\Windows\\tstsvc.dll"));
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Services\\Boot Test", 0, nullptr, 0, 0, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  SetString(key, u"Dll", u"tstsvc.dll");
  SetString(key, u"Prefix", u"TST");
  SetDword(key, u"Index", 0);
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
