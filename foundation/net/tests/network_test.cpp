/*
 * Runs the connection check against several device settings, and checks that the download mutex
 * lives from init to shutdown. The settings outlast a single test, so the fixture writes standard
 * values back after each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "device_settings_file.h"
#include "foundation/net/network.h"

namespace {

// Three settings as their stored text, and the answer IsNetworkConnected must give for them.
struct ConnectedCase {
  const char* online;
  const char* host_name;
  const char* address;
  bool connected;
};

class ConnectedTest : public ::testing::TestWithParam<ConnectedCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(InitNetwork()); }
  void TearDown() override {
    ShutdownNetwork();
    SetDeviceSettings({{"net.online", "1"}, {"net.hostname", "PocketPC"}, {"net.address", "192.168.0.2"}});
  }
};

TEST_P(ConnectedTest, FollowsTheDeviceNetworkSettings) {
  const ConnectedCase& c = GetParam();
  SetDeviceSettings({{"net.online", c.online}, {"net.hostname", c.host_name}, {"net.address", c.address}});
  EXPECT_EQ(IsNetworkConnected(), c.connected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConnectedTest,
    ::testing::Values(ConnectedCase{"1", "PocketPC", "192.168.0.2", true},
                      ConnectedCase{"1", "Morvix-Phone", "10.20.30.40", true},
                      // Offline the own name resolves only to the loopback address.
                      ConnectedCase{"0", "PocketPC", "192.168.0.2", false},
                      ConnectedCase{"1", "PocketPC", "127.0.0.1", false}));

TEST(NetworkTest, InitMakesTheSharedDownloadMutexAndShutdownClosesIt) {
  ASSERT_TRUE(InitNetwork());
  ASSERT_NE(DownloadMutex(), nullptr);
  HANDLE same = CreateMutex(nullptr, FALSE, kDownloadMutexName);
  ASSERT_NE(same, nullptr);
  // CreateMutex also succeeds for a name in use and tells the difference only through
  // GetLastError, which is how the test knows that InitNetwork made the mutex under this name.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(same);
  ShutdownNetwork();
  EXPECT_EQ(DownloadMutex(), nullptr);
}

}  // namespace
