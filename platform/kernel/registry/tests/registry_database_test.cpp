#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kernel/registry/database.h"
#include "testing/temp_device.h"

namespace {

// A new device's first calls open its database from several connections at once: other processes',
// and a process's notification thread beside its own calls. Each opening must get through, however
// they overlap (turning the new file to WAL is where they collide).
TEST(RegistryDatabase, ANewDatabaseOpenedByManyAtOnceOpensForAll) {
  const auto folder = ce::testing::MakeTempDeviceFolder();
  std::atomic<int> failed{0};
  for (int round = 0; round < 60; ++round) {
    const auto file = folder / ("registry" + std::to_string(round) + ".db");
    // The openers start together, as processes started at one moment do.
    std::atomic<int> ready{0};
    std::vector<std::thread> openers;
    for (int i = 0; i < 3; ++i)
      openers.emplace_back([&] {
        ++ready;
        while (ready < 3) std::this_thread::yield();
        if (!ce::registry::Database::Open(file)) ++failed;
      });
    for (auto& opener : openers) opener.join();
  }
  EXPECT_EQ(failed, 0);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
