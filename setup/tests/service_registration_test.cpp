/*
 * Checks the registry keys that registering and deregistering a service leave behind, without any
 * service running. The fixture first brings the "Services" key to a known state with orders 1, 20
 * and 5 and one service without an order. The tests then compare stored types and bytes, so a
 * number written as text would fail too.
 */
#include "setup/service_registration.h"

#include <gtest/gtest.h>

#include "registry_bytes.h"

namespace {

using setup_test::DwordValue;
using setup_test::ReadValue;
using setup_test::StringValue;

// RegCreateKeyEx opens the key when it already exists, so this both adds a service and changes the
// order of one.
void WriteOrder(const std::u16string& service, DWORD order) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  const std::u16string path = u"Services\\" + service;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  RegSetValueEx(key, u"Order", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&order), sizeof order);
  RegCloseKey(key);
}

class ServiceRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HKEY services = nullptr;
    DWORD disposition = 0;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Services", 0, nullptr, 0, 0, nullptr, &services, &disposition);
    // The registry can still hold keys from an earlier test. A left "Test Volume" would keep its
    // old "Order" and never get a new one.
    for (const char16_t* name : {u"First", u"Second", u"Third", u"Plain", u"Test Volume"}) {
      RegDeleteKey(services, name);
    }
    RegCloseKey(services);
    // Services already on the device, one of them without an order.
    WriteOrder(u"First", 1);
    // The highest order is neither the first nor the last written, so going by the last one would
    // give 6 instead of 21.
    WriteOrder(u"Second", 20);
    WriteOrder(u"Third", 5);
    HKEY plain = nullptr;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Services\\Plain", 0, nullptr, 0, 0, nullptr, &plain, &disposition);
    RegCloseKey(plain);
  }
};

TEST_F(ServiceRegistrationTest, NewServiceComesAfterEveryExistingOneWithItsSixValues) {
  RegisterDeviceService(u"Test Volume", u"ZEPAudio.dll", u"KMX", 0, 0, true);
  const char16_t* key = u"Services\\Test Volume";
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Dll"), StringValue(u"ZEPAudio.dll"));
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Index"), DwordValue(0));
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Prefix"), StringValue(u"KMX"));
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Context"), DwordValue(0));
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Keep"), DwordValue(1));
  // The highest of 1, 20 and 5 is 20, plus one. This holds only while no other service on the test
  // device has an order above 20.
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, key, u"Order"), DwordValue(21));
}

TEST_F(ServiceRegistrationTest, ServiceWhoseKeySurvivedKeepsItsOrder) {
  RegisterDeviceService(u"Test Volume", u"ZEPAudio.dll", u"KMX", 0, 0, true);
  // Raises the highest order, so a number worked out again would be 41. The 21 below shows the
  // first one was kept, while "Keep" going from 1 to 0 shows the other values are still rewritten.
  WriteOrder(u"Second", 40);
  RegisterDeviceService(u"Test Volume", u"ZEPAudio.dll", u"KMX", 0, 0, false);
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, u"Services\\Test Volume", u"Order"), DwordValue(21));
  EXPECT_EQ(ReadValue(HKEY_LOCAL_MACHINE, u"Services\\Test Volume", u"Keep"), DwordValue(0));
}

TEST_F(ServiceRegistrationTest, DeregisteringWithoutARunningServiceDeletesTheKey) {
  RegisterDeviceService(u"Test Volume", u"ZEPAudio.dll", u"KMX", 0, 0, true);
  // False only says that no "KMX0:" service was running to be stopped; the key has to go all the
  // same, and its neighbours have to stay.
  EXPECT_FALSE(DeregisterDeviceService(u"Test Volume", u"KMX"));
  EXPECT_FALSE(setup_test::KeyExists(HKEY_LOCAL_MACHINE, u"Services\\Test Volume"));
  EXPECT_TRUE(setup_test::KeyExists(HKEY_LOCAL_MACHINE, u"Services\\First"));
}

}  // namespace
