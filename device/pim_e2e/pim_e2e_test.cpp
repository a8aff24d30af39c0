/*
 * Changes PIM items on a headless device from one side, with cectl or the probe program, and
 * checks what the other side reports. A test that reads the log takes a mark first and looks only
 * at what was logged after it, so that an earlier run cannot satisfy a check. The first tests
 * compare exit codes, logged fields and the store's file. The watch test then keeps the probe
 * running as a logged-on window, steers it with posted messages and reads the notifications it
 * logs. The last tests set the device clock and read the appointment and task values kept in the
 * registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "kernel/device/device_settings.h"
#include "kernel/time/device_clock.h"
#include "pim_e2e_fixture.h"
#include "pim_probe_ids.h"
#include "testing/temp_device.h"

namespace pim_e2e {
namespace {

TEST_F(PimDeviceTest, CectlChangesReachTheObjectModelAndTheOtherWayRound) {
  // The OID travels as text: cectl prints it, the probe parses it and logs it again as 0x and
  // eight digits, and the checks below match that text. Both sides therefore have to write it
  // alike.
  const std::string appointment =
      Add({"appointment", "Review", "2026-12-17T09:00", "2026-12-17T10:30", "--location", "Lab"});
  const std::string task = Add({"task", "Report", "--due", "2026-12-18", "--high"});
  ASSERT_FALSE(appointment.empty());
  auto mark = device().LogMark();
  // The probe takes its command line as pairs of action and operand and logs on separately for
  // each pair. Exit code 0 means that neither show failed.
  ASSERT_EQ(Probe({"show", appointment, "show", task}), 0);
  // Logged gives an optional, so a missing line compares unequal and fails the check instead of
  // stopping the test.
  EXPECT_EQ(Logged("show " + appointment + " ", mark),
            "appointment subject=Review location=Lab start=2026-12-17T09:00 end=2026-12-17T10:30 all-day=no");
  // The due date was given as a day alone and reads back as midnight; importance=2 comes from
  // --high.
  EXPECT_EQ(Logged("show " + task + " ", mark), "task subject=Report due=2026-12-18T00:00 complete=no importance=2");

  // A change by cectl reaches the probe, and the probe's task shows in cectl's list.
  ASSERT_EQ(e2e::Cectl({"pim", "set", appointment, "subject", "Renamed"}).code, 0);
  mark = device().LogMark();
  ASSERT_EQ(Probe({"show", appointment, "add-task", "Groceries"}), 0);
  // 28 is the length of "appointment subject=Renamed " with its last space, which keeps a longer
  // subject that merely begins with "Renamed" from passing.
  EXPECT_EQ(Logged("show " + appointment + " ", mark)->substr(0, 28), "appointment subject=Renamed ");
  const auto created = Logged("created ", mark);
  ASSERT_TRUE(created);
  const auto listed = e2e::Cectl({"pim", "list", "tasks"});
  // Searching for the OID together with its kind and subject ties all three to one line of the
  // list.
  EXPECT_NE(listed.output.find(*created + "\ttask\tsubject=\"Groceries\""), std::string::npos) << listed.output;

  ASSERT_EQ(e2e::Cectl({"pim", "del", appointment}).code, 0);
  // The OID is still well formed, so the probe gets as far as the lookup and exits with 4 for no
  // item, not 3 for a failed logon.
  EXPECT_EQ(Probe({"show", appointment}), 4);
}

TEST_F(PimDeviceTest, UsageErrorsExitTwoAndUnknownItemsFour) {
  // Code 2 stands for arguments that do not parse or fit together, 4 for a well-formed OID that
  // names nothing. That is why "banana" and 0x40FFFFFF differ under the same "set".
  const struct {
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {{"pim", "add", "appointment", "x", "2026-12-17T09:00"}, 2},
      {{"pim", "add", "gadget", "x"}, 2},
      {{"pim", "add", "appointment", "x", "2026-12-17T09:00", "tomorrow"}, 2},
      {{"pim", "add", "appointment", "x", "2026-12-17", "2026-12-18", "--count", "3"}, 2},
      {{"pim", "add", "task", "x", "--priority", "high"}, 2},
      {{"pim", "set", "banana", "subject", "x"}, 2},
      {{"pim", "set", "0x40FFFFFF", "subject", "x"}, 4},
      {{"pim", "del", "0xC0FFFFFF"}, 4},
      {{"pim", "list", "gadgets"}, 2},
  };
  for (const auto& c : cases) {
    const auto result = e2e::Cectl(c.args);
    // The failure text reads args[1] and args[2], so a new row needs at least three arguments.
    EXPECT_EQ(result.code, c.code) << c.args[1] << " " << c.args[2] << ": " << result.output;
  }
  const std::string task = Add({"task", "Typed"});
  // This one needs an existing task, so it stands outside the table: the OID is found, but a task
  // has no location, which counts as a usage error.
  EXPECT_EQ(e2e::Cectl({"pim", "set", task, "location", "x"}).code, 2);
}

TEST_F(PimDeviceTest, APimDbThatIsNoStoreFailsLogonAndStaysAsItWas) {
  const auto folder = ce::testing::TestDevicePath();
  const std::string names[] = {"pim.db", "pim.db-wal", "pim.db-shm"};
  // The -wal and -shm files are SQLite's companions to a database and may be absent. They move
  // aside with it, so that nothing of the real store lies next to the false one.
  for (const auto& name : names)
    if (std::filesystem::exists(folder / name)) std::filesystem::rename(folder / name, folder / (name + ".aside"));
  // The text is kept in a variable for the comparison at the end. The inner block closes the
  // stream, so the bytes are written before the probe opens the file.
  const std::string contents = "Appointments: none. (not a database)\n";
  { std::ofstream(folder / "pim.db", std::ios::binary) << contents; }

  const auto mark = device().LogMark();
  // The logon fails before any lookup, so this OID does not have to exist.
  EXPECT_EQ(Probe({"show", "0x40000001"}), 3);
  // Nothing follows the prefix on this line, so the result is an empty string; the check is on the
  // optional having a value, not on its text.
  EXPECT_TRUE(Logged("logon failed", mark));
  EXPECT_EQ(e2e::Cectl({"pim", "list"}).code, 1);
  EXPECT_EQ(e2e::Cectl({"pim", "add", "task", "x"}).code, 1);
  std::ifstream in(folder / "pim.db", std::ios::binary);
  // Reading in binary and comparing the whole content shows that neither the failed logon nor the
  // failed add rewrote the file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), contents);

  std::filesystem::remove(folder / "pim.db");
  // Only files that were set aside have an .aside name, so a companion that was absent before is
  // not looked for.
  for (const auto& name : names)
    if (std::filesystem::exists(folder / (name + ".aside"))) std::filesystem::rename(folder / (name + ".aside"), folder / name);
}

// Has to format as the probe's own Hex does, since log lines are compared as text: 0x8105 becomes
// "0x00008105".
std::string Hex(UINT value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

class PimWatchTest : public PimDeviceTest {
 protected:
  // What the probe logs for a notification.
  static std::string Message(UINT message, const std::string& oid, int folder) {
    return "message " + Hex(message) + " " + oid + " folder " + std::to_string(folder);
  }
  // Logged looks once. A notification can come after the cectl command that caused it has
  // returned, so this repeats the look for up to ten seconds.
  bool Arrives(const std::string& line, std::size_t mark) {
    return e2e::WaitFor([&] { return Logged(line, mark).has_value(); }, std::chrono::seconds(10));
  }
  // The numbers go to cectl in decimal, so kSaveTask, WM_APP + 2, is sent as "32770". True means
  // that cectl exited with 0, not that the probe has acted; for that the tests wait for a log
  // line.
  bool Post(UINT message, WPARAM wp) {
    return e2e::Cectl({"post", pim_probe::kWindowClass, std::to_string(message), std::to_string(wp), "0"}).code == 0;
  }
};

TEST_F(PimWatchTest, TheLoggedOnWindowHearsOfChangesByMode) {
  auto mark = device().LogMark();
  const auto started = device().Run(kProbe, {"watch"});
  // The probe logs this line after its logon and after setting both folders to mode 3, so changes
  // made from here on are heard.
  ASSERT_TRUE(Arrives("watching ", mark)) << e2e::DeviceLog();
  // The window handle is logged as 0x and eight digits, ten characters, and the session list shows
  // it in the same form.
  const std::string window = Logged("watching ", mark)->substr(0, 10);
  const auto sessions = e2e::Cectl({"pim", "sessions"});
  EXPECT_NE(sessions.output.find(window + "\t"), std::string::npos) << sessions.output;
  EXPECT_NE(sessions.output.find("calendar=3\ttasks=3"), std::string::npos) << sessions.output;

  // Another program's changes arrive as remote notifications.
  mark = device().LogMark();
  const std::string appointment = Add({"appointment", "Watched", "2026-12-17T09:00", "2026-12-17T10:00"});
  const std::string task = Add({"task", "Watched"});
  // Folder 9 is the calendar and 13 the tasks. The remote messages are 0x8105 for created, 0x8106
  // for deleted and 0x8107 for changed.
  EXPECT_TRUE(Arrives(Message(0x8105, appointment, 9), mark));
  EXPECT_TRUE(Arrives(Message(0x8105, task, 13), mark));
  ASSERT_EQ(e2e::Cectl({"pim", "set", task, "subject", "Changed"}).code, 0);
  EXPECT_TRUE(Arrives(Message(0x8107, task, 13), mark));
  ASSERT_EQ(e2e::Cectl({"pim", "del", appointment}).code, 0);
  EXPECT_TRUE(Arrives(Message(0x8106, appointment, 9), mark));

  // Its own save arrives as the local "changed" alone.
  mark = device().LogMark();
  // stoul in base 16 accepts the 0x prefix of the OID.
  ASSERT_TRUE(Post(pim_probe::kSaveTask, std::stoul(task, nullptr, 16)));
  EXPECT_TRUE(Arrives(Message(0x8102, task, 13), mark));
  EXPECT_FALSE(Logged(Message(0x8107, task, 13), mark));

  // Mode 1: only its own changes. The journal is told in order, so once the local one is there a
  // remote one before it would have been too.
  ASSERT_TRUE(Post(pim_probe::kSetModes, 1));
  ASSERT_TRUE(Arrives("modes 1", mark));
  // The new mark follows the "modes 1" line, which the probe logs once it has gone through both
  // folders, so nothing sent under mode 3 falls behind it.
  mark = device().LogMark();
  const std::string second = Add({"task", "Quiet"});
  ASSERT_TRUE(Post(pim_probe::kSaveTask, std::stoul(second, nullptr, 16)));
  EXPECT_TRUE(Arrives(Message(0x8102, second, 13), mark));
  EXPECT_FALSE(Logged(Message(0x8105, second, 13), mark));

  // Mode 2: only the others'.
  ASSERT_TRUE(Post(pim_probe::kSetModes, 2));
  ASSERT_TRUE(Arrives("modes 2", mark));
  mark = device().LogMark();
  ASSERT_TRUE(Post(pim_probe::kSaveTask, std::stoul(second, nullptr, 16)));
  // Waiting for the save puts it ahead of cectl's change. The remote message for that change then
  // shows that a local one would have arrived by now.
  ASSERT_TRUE(Arrives("saved " + second, mark));
  ASSERT_EQ(e2e::Cectl({"pim", "set", second, "complete", "yes"}).code, 0);
  EXPECT_TRUE(Arrives(Message(0x8107, second, 13), mark));
  EXPECT_FALSE(Logged(Message(0x8102, second, 13), mark));

  // After Logoff nothing arrives, and the window is no session any more.
  ASSERT_TRUE(Post(pim_probe::kLogoff, 0));
  ASSERT_TRUE(Arrives("logged off", mark));
  EXPECT_EQ(e2e::Cectl({"pim", "sessions"}).output.find(window), std::string::npos);
  mark = device().LogMark();
  const std::string late = Add({"task", "Late"});
  ASSERT_EQ(e2e::Cectl({"pim", "del", late}).code, 0);
  // Logoff leaves the window and its message loop running, and SetModes logs its line even when it
  // gets no folder, so the probe still answers this.
  ASSERT_TRUE(Post(pim_probe::kSetModes, 3));  // a message behind anything the watcher could have posted
  ASSERT_TRUE(Arrives("modes 3", mark));
  EXPECT_FALSE(Logged("message ", mark));
  device().Close(started, pim_probe::kWindowClass);
}

class PimBrokerTest : public PimDeviceTest {
 protected:
  void SetUp() override {
    PimDeviceTest::SetUp();
    // With the zone at UTC, the clock times given with a Z equal the local times of the
    // appointments.
    ASSERT_TRUE(ce::SetDeviceSetting(ce::kTimeZoneSetting, "UTC0"));
    // The counts and the next appointment depend on the whole store, so items left from before
    // would change them.
    ASSERT_EQ(e2e::Cectl({"pim", "clear"}).code, 0);
  }
  static void Clock(const std::string& iso) { ASSERT_EQ(e2e::Cectl({"time", "set", iso}).code, 0); }
  // The text holds the type and then the data, as in "REG_SZ Standup"; there is no value when the
  // registry has none.
  std::optional<std::string> Value(const std::string& key, const std::string& value) {
    return device().RegGet("HKCU\\System\\State\\" + key, value);
  }
};

TEST_F(PimBrokerTest, CurrentAndNextFollowTheClock) {
  Clock("2026-12-17T08:00:00Z");
  Add({"appointment", "Standup", "2026-12-17T09:00", "2026-12-17T09:30"});
  Add({"appointment", "Lunch", "2026-12-18T12:00", "2026-12-18T13:00"});
  // Nothing waits here: the registry has to be up to date by the time cectl returns.
  EXPECT_EQ(Value("Appointments\\Next", "Subject"), "REG_SZ Standup");
  EXPECT_EQ(Value("Appointments\\Current", "Subject"), std::nullopt);
  Clock("2026-12-17T09:10:00Z");
  EXPECT_EQ(Value("Appointments\\Current", "Subject"), "REG_SZ Standup");
  // Lunch is on the following day and gets a "Tomorrow: " prefix, which is gone once the clock
  // reaches the 18th.
  EXPECT_EQ(Value("Appointments\\Next", "Subject"), "REG_SZ Tomorrow: Lunch");
  Clock("2026-12-17T09:40:00Z");
  // 09:40 is past the 09:30 end, and the values are expected to be absent, not blank.
  EXPECT_EQ(Value("Appointments\\Current", "Subject"), std::nullopt);
  EXPECT_EQ(Value("Appointments\\Current", "End Time"), std::nullopt);
  Clock("2026-12-18T08:00:00Z");
  EXPECT_EQ(Value("Appointments\\Next", "Subject"), "REG_SZ Lunch");
}

TEST_F(PimBrokerTest, TaskCountsAndTodaysAllDayEvents) {
  Clock("2026-12-17T10:00:00Z");
  Add({"task", "Due", "--due", "2026-12-17"});
  Add({"task", "Later", "--start", "2026-12-24", "--due", "2026-12-28", "--high"});
  EXPECT_EQ(Value("Tasks", "Due Today"), "REG_DWORD 1");
  EXPECT_EQ(Value("Tasks", "Overdue"), "REG_DWORD 0");
  // "Later" starts on the 24th and so is not active yet, though it does count as high priority.
  EXPECT_EQ(Value("Tasks", "Active"), "REG_DWORD 1");
  EXPECT_EQ(Value("Tasks", "High Priority"), "REG_DWORD 1");
  // A minute past midnight, "Due" moves from due today to overdue with no change to any item.
  Clock("2026-12-18T00:01:00Z");
  EXPECT_EQ(Value("Tasks", "Due Today"), "REG_DWORD 0");
  EXPECT_EQ(Value("Tasks", "Overdue"), "REG_DWORD 1");

  EXPECT_EQ(Value("Appointments\\Event", "Subject"), std::nullopt);
  Add({"appointment", "Holiday", "2026-12-18", "2026-12-19", "--all-day"});
  EXPECT_EQ(Value("Appointments\\Event", "Subject"), "REG_SZ Holiday");
  Add({"appointment", "Party", "2026-12-18", "2026-12-19", "--all-day"});
  // Two all-day events on one day share a single value, joined with a comma.
  EXPECT_EQ(Value("Appointments\\Event", "Subject"), "REG_SZ Holiday, Party");
}

}  // namespace
}  // namespace pim_e2e
