/*
 * Tests the socket layer's name calls: the device's own name, lookups of names and literal
 * addresses, and the error codes when they fail. The fixture first sets the device's name and
 * address, then starts the socket layer, and takes them down in reverse order. What a lookup gives
 * depends on the online setting and on the name and address settings, which tests change while the
 * layer is running. The last test asks the internet API for the same online state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ce/winsock.h"
#include "net_fixture.h"

namespace ce::net::testing {
namespace {

class HostLookupTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(1, 1), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
  }
  void TearDown() override {
    WSACleanup();
    NetTest::TearDown();
  }
};

// A failed lookup returns its error code in angle brackets, so one string comparison covers both
// outcomes and a failure shows its code in the test output.
std::string FirstAddress(const char* name) {
  hostent* entry = gethostbyname(name);
  if (!entry) return "<" + std::to_string(WSAGetLastError()) + ">";
  EXPECT_EQ(entry->h_addrtype, AF_INET);
  EXPECT_EQ(entry->h_length, 4);
  in_addr address;
  // The entry belongs to the socket layer and a later lookup may overwrite it, so the address is
  // copied out. The text from inet_ntoa is likewise copied into the returned string.
  std::memcpy(&address, entry->h_addr, sizeof address);
  return inet_ntoa(address);
}

// The system's "connected" test: the own name's first address is not 127.0.0.1.
bool Connected() {
  char name[80] = {};
  if (gethostname(name, sizeof name) != 0) return false;
  hostent* entry = gethostbyname(name);
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list[0]) return false;
  in_addr address;
  std::memcpy(&address, entry->h_addr_list[0], sizeof address);
  return std::string(inet_ntoa(address)) != "127.0.0.1";
}

TEST_F(HostLookupTest, OwnNameResolvesToTheDeviceAddressOnline) {
  char name[80] = {};
  ASSERT_EQ(gethostname(name, sizeof name), 0);
  EXPECT_STREQ(name, "PocketPC");
  EXPECT_EQ(FirstAddress(name), "192.168.0.2");
  // The name is matched without regard to case.
  EXPECT_EQ(FirstAddress("pocketpc"), "192.168.0.2");
  EXPECT_TRUE(Connected());
}

TEST_F(HostLookupTest, OwnNameResolvesOnlyToLoopbackOffline) {
  GoOffline();
  EXPECT_EQ(FirstAddress("PocketPC"), "127.0.0.1");
  hostent* entry = gethostbyname("PocketPC");
  ASSERT_NE(entry, nullptr);
  // The address list ends with a null pointer, so a null second place means loopback is the only
  // address.
  EXPECT_EQ(entry->h_addr_list[1], nullptr);
  EXPECT_FALSE(Connected());
}

TEST_F(HostLookupTest, NameAndAddressFollowTheDeviceSettings) {
  ASSERT_TRUE(ce::SetDeviceSetting("net.hostname", "Morvix-Phone"));
  ASSERT_TRUE(ce::SetDeviceSetting("net.address", "10.20.30.40"));
  char name[80] = {};
  ASSERT_EQ(gethostname(name, sizeof name), 0);
  EXPECT_STREQ(name, "Morvix-Phone");
  EXPECT_EQ(FirstAddress("Morvix-Phone"), "10.20.30.40");
  ASSERT_TRUE(ce::SetDeviceSetting("net.address", "not an address"));
  EXPECT_EQ(FirstAddress("Morvix-Phone"), "192.168.0.2");
}

TEST_F(HostLookupTest, OfflineOtherNamesDoNotResolve) {
  GoOffline();
  EXPECT_EQ(FirstAddress("forecast.example.com"), "<" + std::to_string(WSAHOST_NOT_FOUND) + ">");
  EXPECT_EQ(FirstAddress("localhost"), "127.0.0.1");
}

TEST_F(HostLookupTest, LiteralsAndReservedNames) {
  EXPECT_EQ(FirstAddress("10.0.0.7"), "10.0.0.7");
  EXPECT_EQ(FirstAddress("localhost"), "127.0.0.1");
  EXPECT_EQ(FirstAddress("server.invalid"), "<" + std::to_string(WSAHOST_NOT_FOUND) + ">");
  // The result is in network byte order: the first part lies in the lowest byte in memory, which a
  // little-endian machine reads as 0x04030201.
  EXPECT_EQ(inet_addr("1.2.3.4"), 0x04030201u);
  EXPECT_EQ(inet_addr("1.2.3"), INADDR_NONE);
  EXPECT_EQ(inet_addr("1.2.3.256"), INADDR_NONE);
}

TEST_F(HostLookupTest, ShortNameBufferIsRefused) {
  // `PocketPC` needs nine bytes with its terminator; the call fails instead of cutting the name
  // short.
  char name[4];
  EXPECT_EQ(gethostname(name, sizeof name), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEFAULT);
}

TEST_F(HostLookupTest, LookupsNeedTheSocketLayerStarted) {
  // Undoes the single startup made in SetUp, which leaves the layer stopped. The successful
  // startup at the end of the test gives TearDown one to undo again.
  ASSERT_EQ(WSACleanup(), 0);
  char name[80];
  EXPECT_EQ(gethostname(name, sizeof name), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  EXPECT_EQ(gethostbyname("PocketPC"), nullptr);
  EXPECT_EQ(WSAGetLastError(), WSANOTINITIALISED);
  WSADATA data;
  EXPECT_EQ(WSAStartup(MAKEWORD(0, 9), &data), WSAVERNOTSUPPORTED);
  // Asking for a higher version succeeds, but the layer answers with 1.1, the version it will
  // speak.
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
  EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
}

TEST_F(HostLookupTest, ConnectedStateFollowsTheDevice) {
  DWORD flags = 0;
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  EXPECT_FALSE(flags & INTERNET_CONNECTION_OFFLINE);
  GoOffline();
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));
  EXPECT_TRUE(flags & INTERNET_CONNECTION_OFFLINE);
}

}  // namespace
}  // namespace ce::net::testing
