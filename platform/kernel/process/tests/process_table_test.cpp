/*
 * Tests the process table against real entry files, using the test's own pid because it is certain
 * to be running. Entries are written through RegisterDeviceProcess or directly as damaged text,
 * then read back through the listing and the single lookup, which must agree. The tests share one
 * entry path, so each must leave it removed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "kernel/device/device_root.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"

namespace {

std::filesystem::path EntryFile(pid_t pid) { return ce::DeviceRunDir() / "processes" / std::to_string(pid); }

bool Listed(pid_t pid) {
  const auto processes = ce::ListDeviceProcesses();
  return std::any_of(processes.begin(), processes.end(), [&](const auto& p) { return p.pid == pid; });
}

TEST(ProcessTableTest, LiveEntryIsListedUntilUnregistered) {
  const auto start = ce::ProcessStartTime(::getpid());
  ASSERT_TRUE(start.has_value());
  ASSERT_TRUE(ce::RegisterDeviceProcess({::getpid(), *start, 1, u"\\Windows\\Me.exe"}));
  const auto found = ce::FindDeviceProcess(::getpid());
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->program, u"\\Windows\\Me.exe");
  EXPECT_EQ(found->parent, 1);
  EXPECT_TRUE(Listed(::getpid()));

  ce::UnregisterDeviceProcess(::getpid(), *start + 1);  // another process's entry: kept
  EXPECT_TRUE(Listed(::getpid()));
  ce::UnregisterDeviceProcess(::getpid(), *start);
  EXPECT_FALSE(Listed(::getpid()));
}

// A pid the host gave to a new process is not the device process that had it before.
TEST(ProcessTableTest, EntryWithOtherStartTimeIsDroppedWhenRead) {
  const auto start = ce::ProcessStartTime(::getpid());
  ASSERT_TRUE(start.has_value());
  // The pid is alive but the start time is 12345 ticks off, as it would be for an entry left by an
  // earlier owner of the pid.
  ASSERT_TRUE(ce::RegisterDeviceProcess({::getpid(), *start + 12345, 0, u"\\Windows\\old.exe"}));
  EXPECT_FALSE(Listed(::getpid()));
  // The listing above did the removal: a readable entry with the wrong start time is deleted as it
  // is read.
  EXPECT_FALSE(std::filesystem::exists(EntryFile(::getpid())));
}

TEST(ProcessTableTest, DamagedEntriesAreNotListed) {
  // In order: no lines at all, a start that is no number, no start, no program, a megabyte without
  // any "=", a start too large for 64 bits, and a program that is not valid UTF-8.
  const std::string cases[] = {
      "",
      "start=abc\nprogram=\\x.exe\n",
      "program=\\x.exe\n",
      "start=1\n",
      std::string(1 << 20, 'x'),
      "start=99999999999999999999999\nprogram=\\x.exe\n",
      "start=1\nprogram=\xff\xfe\n",
  };
  for (const auto& text : cases) {
    std::filesystem::create_directories(EntryFile(::getpid()).parent_path());
    std::ofstream(EntryFile(::getpid()), std::ios::trunc) << text;
    EXPECT_FALSE(Listed(::getpid()));
    EXPECT_FALSE(ce::FindDeviceProcess(::getpid()).has_value());
  }
  // Reading leaves an unparsable entry in place while its pid runs, so the test has to delete the
  // last one itself.
  std::filesystem::remove(EntryFile(::getpid()));
}

TEST(ProcessTableTest, OwnFiguresAreRead) {
  const auto memory = ce::ReadProcessMemory(::getpid());
  ASSERT_TRUE(memory.has_value());
  EXPECT_GT(memory->resident_bytes, 0u);
  EXPECT_GT(memory->private_bytes, 0u);
  EXPECT_GE(memory->threads, 1u);
  // Pid 0 names no process and has no start time.
  EXPECT_FALSE(ce::ProcessStartTime(0).has_value());
}

}  // namespace
