/*
 * Checks fallbacks, merging, cache refresh, refused input and locking against the real
 * device.conf. One test truncates that file, so each test writes the keys it expects to find and
 * relies on no other test's.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <vector>

#include "kernel/device/device_root.h"
#include "kernel/device/device_settings.h"

namespace {

TEST(DeviceSettings, MissingKeyGivesTheFallback) {
  EXPECT_EQ(ce::GetDeviceSetting("screen.nothing", "480"), "480");
  EXPECT_EQ(ce::GetDeviceSettingNumber("screen.nothing", 192), 192);
  EXPECT_FALSE(ce::GetDeviceSetting("screen.nothing").has_value());
}

TEST(DeviceSettings, WrittenValueIsReadBackAndOthersKept) {
  ASSERT_TRUE(ce::SetDeviceSetting("test.first", "1"));
  ASSERT_TRUE(ce::SetDeviceSetting("test.second", "-42"));
  // The second write replaced the whole file, so this key is there only because it was merged in.
  EXPECT_EQ(ce::GetDeviceSetting("test.first", ""), "1");
  EXPECT_EQ(ce::GetDeviceSettingNumber("test.second", 0), -42);
}

TEST(DeviceSettings, ChangeMadeBehindTheCacheIsSeen) {
  ASSERT_TRUE(ce::SetDeviceSetting("test.outside", "old"));
  // Fills the cache, so that the next read has an old value to get rid of.
  EXPECT_EQ(ce::GetDeviceSetting("test.outside", ""), "old");
  // Another process rewrites the file: a different size makes the change visible at once.
  std::ofstream(ce::DeviceRoot() / "device.conf", std::ios::trunc) << "test.outside=changed\n";
  EXPECT_EQ(ce::GetDeviceSetting("test.outside", ""), "changed");
}

TEST(DeviceSettings, RefusesKeysAndValuesThatWouldBreakTheFile) {
  EXPECT_FALSE(ce::SetDeviceSetting("bad=key", "1"));
  EXPECT_FALSE(ce::SetDeviceSetting("key", "two\nlines"));
  EXPECT_FALSE(ce::SetDeviceSetting("", "1"));
}

TEST(DeviceSettings, ConcurrentWritersLoseNoKey) {
  // Each writer replaces the whole file. Without the lock, two could start from the same map and
  // the later one would drop the other's key.
  std::vector<std::thread> writers;
  for (int i = 0; i < 8; ++i)
    writers.emplace_back([i] { ce::SetDeviceSetting("test.concurrent." + std::to_string(i), std::to_string(i)); });
  for (auto& writer : writers) writer.join();
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(ce::GetDeviceSettingNumber("test.concurrent." + std::to_string(i), -1), i);
}

TEST(DeviceSettings, NumberWithTrailingTextIsNotANumber) {
  ASSERT_TRUE(ce::SetDeviceSetting("test.number", "12px"));
  EXPECT_EQ(ce::GetDeviceSettingNumber("test.number", 7), 7);
}

}  // namespace
