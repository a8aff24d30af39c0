/*
 * Checks how power broadcasts reach message queues, both in this process and in a child process
 * driven by text commands. Each test registers a queue or plants a registration file, calls
 * BroadcastPowerEvent and compares the returned number of deliveries with what can be read from
 * the queue. Registrations appear as files in the "power-notify" folder below the device's run
 * directory, so the tests also look there to see that dead or damaged ones are gone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "child_process.h"
#include "hardware/power_notifications.h"
#include "kernel/device/device_root.h"
#include "pm.h"
#include "windows.h"

namespace hardware_test {
namespace {

// Counts the files in the folder but skips names that start with a dot. With the error code
// overload a missing folder counts as zero instead of throwing.
std::size_t Registrations() {
  std::error_code error;
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ce::DeviceRunDir() / "power-notify", error))
    if (!entry.path().filename().string().starts_with(".")) ++count;
  return count;
}

HANDLE MakeQueue(LPCWSTR name, BOOL read) {
  MSGQUEUEOPTIONS options{sizeof(MSGQUEUEOPTIONS), MSGQUEUE_NOPRECOMMIT, 20, 10000, read};
  return CreateMsgQueue(name, &options);
}

TEST(PowerNotifications, BroadcastReachesQueueOfAnotherProcessUntilStopped) {
  ChildProcess child;
  ASSERT_TRUE(child.started());
  ASSERT_EQ(child.Ask("register PowerTestQueue ffffffff"), "registered");

  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_SUSPEND, u"suspend"), 1);
  // The child prints message and flags in hex: 1 is PBT_TRANSITION and 200000 is
  // POWER_STATE_SUSPEND.
  EXPECT_EQ(child.Ask("read 5000"), "1 200000 suspend");
  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_RESUME, 0, u""), 1);
  EXPECT_EQ(child.Ask("read 5000"), "2 0 ");

  ASSERT_EQ(child.Ask("stop"), "stopped");
  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_ON, u"on"), 0);
  EXPECT_EQ(child.Ask("read 0"), "timeout");
}

TEST(PowerNotifications, RegistrationOfAProcessThatDiedIsDropped) {
  ChildProcess child;
  ASSERT_TRUE(child.started());
  ASSERT_EQ(child.Ask("register DyingQueue ffffffff"), "registered");
  // Taken while the child still lives, so its own registration is in the number and must be
  // missing after the broadcast.
  const std::size_t before = Registrations();
  child.Kill();
  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_ON, u"on"), 0);
  EXPECT_EQ(Registrations(), before - 1);
}

TEST(PowerNotifications, OnlyTheRequestedClassesArrive) {
  HANDLE queue = MakeQueue(u"ResumeOnly", TRUE);
  ASSERT_NE(queue, nullptr);
  HANDLE notifications = RequestPowerNotifications(queue, PBT_RESUME);
  ASSERT_NE(notifications, nullptr);

  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_SUSPEND, u"suspend"), 0);
  // The suspend event before this must not be queued: the single read below takes the oldest
  // message and expects the resume event.
  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_RESUME, 0, u""), 1);
  alignas(4) unsigned char buffer[44];
  DWORD read = 0;
  DWORD flags = 0;
  ASSERT_TRUE(ReadMsgQueue(queue, buffer, sizeof buffer, &read, 0, &flags));
  // An empty state name adds nothing to the message, so only the header arrives and Length is 0.
  ASSERT_EQ(read, POWER_BROADCAST_HEADER_BYTES);
  const auto* record = reinterpret_cast<const POWER_BROADCAST*>(buffer);
  EXPECT_EQ(record->Message, PBT_RESUME);
  EXPECT_EQ(record->Length, 0u);

  EXPECT_EQ(StopPowerNotifications(notifications), ERROR_SUCCESS);
  EXPECT_EQ(StopPowerNotifications(notifications), ERROR_INVALID_HANDLE);
  CloseMsgQueue(queue);
}

TEST(PowerNotifications, QueueMustBeANamedReadEnd) {
  HANDLE unnamed = MakeQueue(nullptr, TRUE);
  ASSERT_NE(unnamed, nullptr);
  // A queue without a name and a write end are refused with different errors, so the two cases are
  // checked apart.
  EXPECT_EQ(RequestPowerNotifications(unnamed, POWER_NOTIFY_ALL), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  CloseMsgQueue(unnamed);

  HANDLE writer = MakeQueue(u"WriteEnd", FALSE);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(RequestPowerNotifications(writer, POWER_NOTIFY_ALL), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  CloseMsgQueue(writer);
}

TEST(PowerNotifications, DamagedRegistrationIsRemovedWithoutHarm) {
  const auto folder = ce::DeviceRunDir() / "power-notify";
  std::filesystem::create_directories(folder);
  for (const char* content : {"", "PNR1", "PNR1\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"}) {
    const auto file = folder / "1.999";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    // None of the contents holds a zero byte, so strlen gives the full length; the first case
    // leaves an empty file.
    std::fwrite(content, 1, std::strlen(content), out);
    std::fclose(out);
    EXPECT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_ON, u"on"), 0);
    // The broadcast itself has to delete the file, and each pass of the loop then writes it anew.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace hardware_test
