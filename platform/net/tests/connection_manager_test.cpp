/*
 * Exercises the connection manager calls on a device whose online state is a setting. Mapping a
 * URL yields a network identifier, which goes into the request record; establishing a connection
 * with that record yields the handle that the status and release calls take. The shared fixture
 * puts the device online before a test, and tests that need it offline switch it themselves.
 * Results are checked by return code, by status value and, for the full life of a connection, in
 * the device log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "ce/connmgr.h"
#include "ce/handle.h"
#include "kernel/device/device_root.h"
#include "net_fixture.h"

namespace ce::net::testing {
namespace {

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Reads the log as it stands at the moment of the call. A log that cannot be opened gives an empty
// string, so a search in it fails as an ordinary check.
std::string DeviceLog() {
  std::ifstream file(ce::DeviceRunDir() / "device.log");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The request the weather downloader makes.
CONNMGR_CONNECTIONINFO InternetRequest(const GUID& network) {
  CONNMGR_CONNECTIONINFO info{};
  info.cbSize = sizeof info;
  info.dwParams = CONNMGR_PARAM_GUIDDESTNET;
  info.dwFlags = CONNMGR_FLAG_PROXY_HTTP | CONNMGR_FLAG_PROXY_WAP | CONNMGR_FLAG_PROXY_SOCKS4 | CONNMGR_FLAG_PROXY_SOCKS5;
  info.dwPriority = CONNMGR_PRIORITY_USERINTERACTIVE;
  info.guidDestNet = network;
  return info;
}

using ConnectionManagerTest = NetTest;

TEST_F(ConnectionManagerTest, MapsUrlsToTheInternetOrTheWorkNetwork) {
  GUID network{};
  // Starts at 7 so that the check for 0 proves the call wrote it.
  DWORD index = 7;
  ASSERT_EQ(ConnMgrMapURL(u"http://www.example.com/", &network, &index), S_OK);
  EXPECT_TRUE(SameGuid(network, IID_DestNetInternet));
  EXPECT_EQ(index, 0u);
  ASSERT_EQ(ConnMgrMapURL(u"http://intranet/page", &network, &index), S_OK);
  EXPECT_TRUE(SameGuid(network, IID_DestNetCorp));
  EXPECT_EQ(ConnMgrMapURL(u"no scheme", &network, &index), E_INVALIDARG);
}

TEST_F(ConnectionManagerTest, OnlineConnectionIsEstablishedReportedAndReleased) {
  GUID network{};
  ASSERT_EQ(ConnMgrMapURL(u"http://www.example.com/", &network, nullptr), S_OK);
  auto info = InternetRequest(network);
  HANDLE connection = nullptr;
  DWORD status = 0;
  ASSERT_EQ(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status), S_OK);
  EXPECT_EQ(status, CONNMGR_STATUS_CONNECTED);
  ASSERT_NE(connection, nullptr);
  ASSERT_EQ(ConnMgrConnectionStatus(connection, &status), S_OK);
  EXPECT_EQ(status, CONNMGR_STATUS_CONNECTED);
  GoOffline();
  // The handle outlives the network: the query still succeeds and only the reported state changes.
  ASSERT_EQ(ConnMgrConnectionStatus(connection, &status), S_OK);
  EXPECT_EQ(status, CONNMGR_STATUS_DISCONNECTED);
  EXPECT_EQ(ConnMgrReleaseConnection(connection, 1), S_OK);
  EXPECT_EQ(ConnMgrReleaseConnection(connection, 1), E_HANDLE);
  EXPECT_EQ(ConnMgrConnectionStatus(connection, &status), E_HANDLE);
  const auto log = DeviceLog();
  EXPECT_NE(log.find("net: connection to the Internet established"), std::string::npos) << log;
  EXPECT_NE(log.find("net: connection to the Internet released"), std::string::npos) << log;
}

TEST_F(ConnectionManagerTest, OfflineEstablishingFails) {
  GoOffline();
  auto info = InternetRequest(IID_DestNetInternet);
  // Starts non-null so that the null check proves a failed call clears it.
  HANDLE connection = reinterpret_cast<HANDLE>(1);
  DWORD status = 0;
  EXPECT_TRUE(FAILED(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status)));
  EXPECT_EQ(connection, nullptr);
  EXPECT_NE(status, CONNMGR_STATUS_CONNECTED);
}

TEST_F(ConnectionManagerTest, RecordTooSmallIsRefused) {
  auto info = InternetRequest(IID_DestNetInternet);
  // Eight bytes end before the flags, the priority and the network identifier.
  info.cbSize = 8;
  HANDLE connection = nullptr;
  DWORD status = 0;
  EXPECT_EQ(ConnMgrEstablishConnectionSync(&info, &connection, 30000, &status), E_INVALIDARG);
  EXPECT_EQ(ConnMgrConnectionStatus(nullptr, &status), E_HANDLE);
}

}  // namespace
}  // namespace ce::net::testing
