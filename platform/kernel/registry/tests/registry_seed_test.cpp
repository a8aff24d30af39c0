/*
 * Checks which registry keys and values a new device starts with, and that seeding again does not
 * undo the device's own changes. Both tests seed for themselves, so either can run alone or first.
 */
#include <gmock/gmock.h>

#include "kernel/registry/registry_seed.h"
#include "kernel/registry/tests/registry_test_util.h"
#include "regext.h"

namespace {

using namespace registry_test;

TEST(RegistrySeed, ANewDeviceHasTheKeysTheSystemReadsWithoutCreating) {
  ASSERT_TRUE(ce::SeedRegistryIfNew());
  // Starts away from the expected 0, so a read that stored nothing could not pass.
  DWORD number = 0xFFFF;
  EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\GDI\\Rotation", u"Angle", &number),
            S_OK);
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, u"ControlPanel\\Notifications\\ShellOverrides",
                             u"Mode", &number),
            S_OK);
  EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", &number),
            S_OK);
  for (const char16_t* path : {u"Software\\Microsoft\\Color", u"Software\\Microsoft\\Today\\Items"}) {
    Key key;
    EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, path, key), static_cast<LONG>(ERROR_SUCCESS));
  }
  Key color;
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Color", color),
            static_cast<LONG>(ERROR_SUCCESS));
  DWORD size = 0;
  // Asks for the size alone; the test requires at least 20 bytes and leaves their content open.
  ASSERT_EQ(RegQueryValueEx(color.get(), u"SHColor", nullptr, nullptr, nullptr, &size),
            static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_GE(size, 20u);
}

TEST(RegistrySeed, SeedingAgainKeepsWhatTheDeviceChanged) {
  ASSERT_TRUE(ce::SeedRegistryIfNew());
  Key volume;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"ControlPanel\\Volume", volume),
            static_cast<LONG>(ERROR_SUCCESS));
  ASSERT_EQ(SetDword(volume.get(), u"Volume", 0x1234), static_cast<LONG>(ERROR_SUCCESS));
  // Writing the defaults again at this point would replace 0x1234.
  ASSERT_TRUE(ce::SeedRegistryIfNew());
  EXPECT_EQ(GetDword(volume.get(), u"Volume"), 0x1234u);
}

}  // namespace
