/*
 * Checks the registry when several processes use it: notifications between processes, a killed
 * writer, writers at the same moment, exit with an open watch, and a damaged or new device. Each
 * test starts children with a command word and judges them by their exit codes, their printed
 * lines or what this process then reads. The children that write share this process's device,
 * while the last two tests give the child a device folder of its own. There is no fixture, so the
 * tests that count values delete their key first.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "kernel/registry/tests/child_process.h"
#include "kernel/registry/tests/notify_recorder.h"
#include "kernel/registry/tests/registry_test_util.h"

namespace {

using namespace registry_test;
using namespace std::chrono_literals;

constexpr LONG kSuccess = ERROR_SUCCESS;

TEST(RegistryAcrossProcesses, AValueWrittenByAnotherProcessReachesTheCallbackQuickly) {
  Key key;
  ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Tests\\Stamps", key), kSuccess);
  Recorder recorder;
  Notify notify;
  // The watch stands before the child starts, so the first stamp cannot be missed.
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, u"Tests\\Stamps", u"Stamp", notify.out()), S_OK);
  ChildProcess child({"stamps"});
  ASSERT_TRUE(child.started());

  // An odd number has a true middle: sorted, the median of 21 is the entry at index 10.
  constexpr int kWrites = 21;
  std::vector<double> latencies_ms;
  for (int i = 0; i < kWrites; ++i) {
    // The next write is asked for only after the last one was reported, so entry i belongs to
    // write i and no two writes can merge into one notification.
    ASSERT_TRUE(child.WriteLine("go"));
    ASSERT_EQ(child.ReadLine(), "ok");
    ASSERT_TRUE(recorder.WaitFor(i + 1, 1000ms)) << "write " << i << " not notified within 1 s";
    const auto notification = recorder.notifications()[i];
    ASSERT_TRUE(notification.data);
    ASSERT_EQ(notification.data->size(), sizeof(std::int64_t));
    std::int64_t stamp = 0;
    std::memcpy(&stamp, notification.data->data(), sizeof(stamp));
    // The child stamps with the system's monotonic clock, and the subtraction relies on the
    // arrival time coming from that clock too. The stamp is taken before the write, so the latency
    // includes storing the value; 2,500,000 ns become 2.5 ms.
    const auto received = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              notification.when.time_since_epoch())
                              .count();
    latencies_ms.push_back(static_cast<double>(received - stamp) / 1e6);
  }
  // The end of its input ends the child's loop, and it then returns 0.
  child.CloseInput();
  EXPECT_EQ(child.Wait(), 0);
  std::sort(latencies_ms.begin(), latencies_ms.end());
  const double median = latencies_ms[latencies_ms.size() / 2];
  std::printf("registry notification latency across processes: median %.3f ms, max %.3f ms\n",
              median, latencies_ms.back());
  RecordProperty("median_latency_us", static_cast<int>(median * 1000));
  // The limit is on the median, so a single slow write on a busy machine does not fail the test.
  EXPECT_LT(median, 100.0);
}

TEST(RegistryAcrossProcesses, AKilledWriterLosesNoCommittedValue) {
  // Counters left by an earlier run could pass for values that the killed child lost.
  RegDeleteKey(HKEY_CURRENT_USER, u"Tests\\Loop");
  ChildProcess child({"loop", "Count"});
  ASSERT_TRUE(child.started());
  long last = -1;
  // Lets the child commit the pairs 0 to 300 before the kill, so that it is struck in the middle
  // of steady writing.
  while (last < 300) {
    const auto line = child.ReadLine();
    ASSERT_TRUE(line);
    last = std::stol(*line);
  }
  child.Kill();
  // Lines printed before the kill report commits too.
  while (const auto line = child.ReadLine()) last = std::stol(*line);
  // A death by signal is expected as 128 plus the signal's number, as shells report it.
  EXPECT_EQ(child.Wait(), 128 + SIGKILL);

  Key key;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Tests\\Loop", key), kSuccess);
  // Not an exact match: the child may have stored the next number, say 301 after 300, and been
  // killed before printing it.
  EXPECT_GE(GetDword(key.get(), u"Count"), static_cast<DWORD>(last));
  // The child prints i only after both of its writes succeeded, so each number up to the last
  // printed one must be present.
  for (long i = 0; i <= last; ++i) {
    const std::string name = "Count." + std::to_string(i);
    ASSERT_EQ(GetDword(key.get(), std::u16string(name.begin(), name.end()).c_str()),
              static_cast<DWORD>(i));
  }

  // Reads the file with SQLite itself, since damage to its structure need not show in the values
  // read above.
  sqlite3* db = nullptr;
  const auto file = ce::testing::TestDevicePath() / "registry.db";
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

TEST(RegistryAcrossProcesses, SeveralProcessesWriteAtOnce) {
  RegDeleteKey(HKEY_CURRENT_USER, u"Tests\\Fill");
  constexpr int kCount = 150;
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (const char* name : {"A", "B", "C"})
    children.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"fill", name, std::to_string(kCount)}));
  Key key;
  // Whichever process comes first makes the key, and the others find it there.
  ASSERT_EQ(Create(HKEY_CURRENT_USER, u"Tests\\Fill", key), kSuccess);
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "P." + std::to_string(i);
    ASSERT_EQ(SetDword(key.get(), std::u16string(name.begin(), name.end()).c_str(), i), kSuccess);
  }
  // A child returns 1 at its first refused call, so 0 means that the other writers never made one
  // of its calls fail.
  for (auto& child : children) EXPECT_EQ(child->Wait(), 0);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            &values, nullptr, nullptr, nullptr, nullptr),
            kSuccess);
  // That is 4 * 150 + 1 = 601. The prefixes A, B, C and P keep the names apart, so a lost write
  // would lower the count.
  EXPECT_EQ(values, 4u * kCount + 1);  // three children and this process, and "Shared"
}

// A child that opens a new or damaged device under the sanitizers on a busy machine takes seconds;
// one that never ends still fails.
constexpr auto kChildEnds = 30000ms;

TEST(RegistryAcrossProcesses, AnOpenNotificationDoesNotHoldUpExit) {
  ChildProcess child({"watch-and-exit"});
  ASSERT_TRUE(child.started());
  // The limit turns a child that hangs at exit into a failed check instead of a stuck test run.
  EXPECT_EQ(child.WaitFor(5000ms), 0);
}

TEST(RegistryAcrossProcesses, ADamagedDatabaseFailsCallsCleanly) {
  const auto device = ce::testing::MakeTempDeviceFolder();
  {
    std::FILE* file = std::fopen((device / "registry.db").c_str(), "wb");
    ASSERT_TRUE(file);
    // 8192 bytes without SQLite's file header, so the file exists but cannot be read as a
    // database.
    const std::string garbage(8192, 'x');
    std::fwrite(garbage.data(), 1, garbage.size(), file);
    std::fclose(file);
  }
  ChildProcess child({"probe"}, device);
  ASSERT_TRUE(child.started());
  // An exit status keeps only eight bits: the Win32 code 1016 arrives as 1016 % 256 = 248.
  EXPECT_EQ(child.WaitFor(kChildEnds), static_cast<int>(ERROR_REGISTRY_IO_FAILED % 256));
  std::error_code ignored;
  std::filesystem::remove_all(device, ignored);
}

// The registry holds the owner's details: a new device's folder, its file system and its
// database are the user's alone, whatever the umask.
TEST(RegistryAcrossProcesses, ANewDeviceIsReadableByItsUserAlone) {
  const auto parent = ce::testing::MakeTempDeviceFolder();
  const auto device = parent / "new device";
  // Under 022 an ordinary new folder gets mode 0755, readable by others, so privacy has to come
  // from the modes the child asks for. The child inherits the mask when it starts, which lets this
  // process restore its own at once.
  const mode_t umask_before = ::umask(022);
  ChildProcess child({"probe"}, device);
  ::umask(umask_before);
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.WaitFor(kChildEnds), 0);
  // The empty entry stands for the device folder itself.
  for (const char* entry : {"", "fs", "run", "registry.db"}) {
    struct stat info{};
    ASSERT_EQ(::stat((device / entry).c_str(), &info), 0) << entry;
    // 077 picks the bits of group and others: 0700 leaves 0, while 0755 would leave 055.
    EXPECT_EQ(info.st_mode & 077, 0u) << "'" << entry << "' has mode " << std::oct << (info.st_mode & 0777);
  }
  std::error_code ignored;
  std::filesystem::remove_all(parent, ignored);
}

}  // namespace
