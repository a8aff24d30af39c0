#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "e2e/device_clock.h"
#include "e2e/pim_links_probe_messages.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/probe_log.h"

namespace {

using namespace ce::testing::e2e;
using device_clock::SetDeviceClock;
namespace probe = pim_links_probe;

const std::string kProbe = "\\Windows\\zeplinksprobe.exe";
const std::string kFusion = "\\Program Files\\Agenda Fusion\\AgendaFusion.exe";
const std::string kAgendaOne = "\\Program Files\\Agenda One\\AgendaOne.exe";
const std::string kTools = "\\Program Files\\Pocket Informant\\PITools.dll";
const std::string kFusionKey = "HKLM\\Software\\Developer One, Inc.\\Agenda Fusion";
const std::string kAgendaOneKey = "HKCU\\Software\\Developer One\\Agenda One";
const std::string kInformantKey = "HKCU\\Software\\WebIS\\PocketInformant";

// Minutes from 1 January 1601 to the local time, counted by the calendar.
std::string Minutes(int year, int month, int day, int hour) {
  using namespace std::chrono;
  const auto days = sys_days{std::chrono::year{year} / month / day} - sys_days{std::chrono::year{1601} / 1 / 1};
  return std::to_string(days.count() * 1440 + hour * 60);
}

// An OLE date as the probe and the tools log it.
std::string Value(int year, int month, int day, int hour = 0) {
  using namespace std::chrono;
  const auto days = sys_days{std::chrono::year{year} / month / day} - sys_days{std::chrono::year{1899} / 12 / 30};
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(days.count()) + hour / 24.0);
  return text;
}

// Whether the device log holds the text after the mark now (no wait).
bool LoggedNow(const std::string& text, std::size_t mark) { return DeviceLog().find(text, mark) != std::string::npos; }

std::string Decimal(const std::string& hexOid) {
  return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(std::stoul(hexOid, nullptr, 16))));
}

// What the held date became: the next full hour written back, or left as it was (14:35).
enum class Held { kAny, kWrittenBack, kLeft };

struct Expected {
  int type;
  int operation;
  std::string oid;
  std::string source;  // who logs the line: a started program (its arguments) or the tools
  std::string line;
  Held held = Held::kAny;
};

class PimLinksEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_clock::kDeviceOnUtc);
    ASSERT_TRUE(device.started()) << device.failure();
    ASSERT_EQ(Cectl({"pim", "clear"}).code, 0);
    // Monday 9 June 2031, 14:35.
    ASSERT_TRUE(SetDeviceClock("2031-06-09T14:35:05Z"));
    // The tests share the device folder: none finds what another installed.
    for (const char* key : {"HKLM\\Software\\Developer One, Inc.", "HKLM\\Software\\Developer One",
                            "HKCU\\Software\\Developer One", "HKCU\\Software\\WebIS"})
      Cectl({"reg", "del", key});
    std::filesystem::remove_all(HostPath("\\Program Files\\Agenda Fusion"));
    std::filesystem::remove_all(HostPath("\\Program Files\\Agenda One"));
    std::filesystem::remove_all(HostPath("\\Program Files\\Pocket Informant"));
  }

  void TearDown() override {
    if (probeRun.code == 0) device.Close(probeRun, probe::kWindowClass);
    // The programs the probe started end with their windows.
    const std::set<std::string> started{"StandIn",  "Dialog",           "MSClog",
                                        "Calendar", "Tasks Application"};
    WaitFor(
        [&] {
          bool any = false;
          for (const WindowInfo& window : device.WindowList())
            if (started.contains(window.class_name)) {
              any = true;
              Cectl({"post", std::to_string(window.hwnd), "WM_CLOSE"});
            }
          return !any;
        },
        std::chrono::seconds(10));
  }

  bool CallLogInFront() {
    const DWORD front = device.ForegroundWindow();
    for (const WindowInfo& window : device.WindowList())
      if (window.class_name == "MSClog") return window.hwnd == front;
    return false;
  }

  void StartProbe() {
    InstallFile(BuildFolder() / "zepshell_pim_links_probe", HostPath(kProbe));
    const std::size_t mark = device.LogMark();
    probeRun = device.Run(kProbe);
    ASSERT_EQ(probeRun.code, 0);
    ASSERT_TRUE(log.Logged(mark, "logged on"));
  }

  // A copy of the stand-in, which logs its command line under its file name.
  static void InstallProgram(const std::string& devicePath) {
    std::filesystem::create_directories(HostPath(devicePath).parent_path());
    InstallFile(HostPath("\\Windows\\fexplore.exe"), HostPath(devicePath));
  }

  bool Post(UINT message, std::uint32_t wParam, int lParam) {
    return Cectl({"post", probe::kWindowClass, std::to_string(message), std::to_string(wParam), std::to_string(lParam)})
               .code == 0;
  }

  bool PostLink(int type, int operation, const std::string& oid) {
    return Post(probe::kLink, static_cast<std::uint32_t>(std::stoul(oid, nullptr, 16)), type * 16 + operation);
  }

  // The held dates the operations left, by "TYPE OPERATION".
  std::map<std::string, std::string> HeldDates(std::size_t mark) const {
    std::map<std::string, std::string> held;
    for (const std::string& line : log.Lines(mark))
      if (line.starts_with("done ")) {
        const auto at = line.find(" start=");
        held[line.substr(5, at - 5)] = line.substr(at + 7);
      }
    return held;
  }

  // Whether each expected line was logged by its source after the mark, as often as expected; a
  // started program's line is its command line after the program.
  static bool LoggedAll(const std::vector<Expected>& cases, std::size_t mark) {
    std::map<std::string, std::multiset<std::string>> wanted;
    for (const Expected& c : cases) wanted[c.source].insert(c.line);
    std::map<std::string, std::multiset<std::string>> got;
    const bool all = WaitFor([&] {
      for (const auto& [source, lines] : wanted) {
        std::multiset<std::string>& seen = got[source];
        seen.clear();
        for (std::string line : ProbeLog(source).Lines(mark)) {
          if (source != "pitools") {
            if (!line.starts_with("started ")) continue;
            line.erase(0, line.find_first_not_of(' ', 8));
          }
          seen.insert(line);
        }
        for (const std::string& line : lines)
          if (seen.count(line) < lines.count(line)) return false;
      }
      return true;
    });
    if (!all)
      for (const auto& [source, lines] : got)
        ADD_FAILURE() << source << " logged " << ::testing::PrintToString(lines) << ", wanted "
                      << ::testing::PrintToString(wanted[source]);
    return all;
  }

  HeadlessDevice device;
  CectlResult probeRun{.code = 1, .output = {}};
  ProbeLog log{"zeplinksprobe"};
};

TEST_F(PimLinksEndToEnd, EachProgramGetsItsCommandLineOrItsToolsArguments) {
  const std::string appointment = PimAdd({"appointment", "Review", "2031-06-09T16:00", "2031-06-09T17:00"});
  const std::string task = PimAdd({"task", "Report", "--due", "2031-06-10"});
  ASSERT_FALSE(appointment.empty() || task.empty());
  InstallProgram(kFusion);
  InstallProgram(kAgendaOne);
  ASSERT_TRUE(device.RegSet(kFusionKey, "AppLocation", "REG_SZ", kFusion));
  ASSERT_TRUE(device.RegSet(kAgendaOneKey, "InstallPath", "REG_SZ", kAgendaOne));
  InstallFile(BuildFolder() / "zepshell_pitools_fixture.so", HostPath(kTools));
  ASSERT_TRUE(device.RegSet(kInformantKey, "PIToolsLoc", "REG_SZ", kTools));
  ASSERT_NO_FATAL_FAILURE(StartProbe());

  const std::string taskNumber = Decimal(task);
  ASSERT_EQ(taskNumber[0], '-');
  const std::string fifteen = Value(2031, 6, 9, 15);
  const std::vector<Expected> cases = {
      {2, probe::kNewAppointmentHeld, "0x0", "AgendaFusion.exe",
       "N_APPOINTMENT (" + Minutes(2031, 6, 9, 15) + ") (" + Minutes(2031, 6, 9, 16) + ")", Held::kWrittenBack},
      {2, probe::kNewAppointment, "0x0", "AgendaFusion.exe", "N_APPOINTMENT"},
      {2, probe::kNewTaskHeld, "0x0", "AgendaFusion.exe",
       "N_TASK (" + Minutes(2031, 6, 9, 0) + ") (" + Minutes(2031, 6, 9, 0) + ")", Held::kLeft},
      {2, probe::kNewTask, "0x0", "AgendaFusion.exe", "N_TASK"},
      {2, probe::kOpenAppointment, appointment, "AgendaFusion.exe", "[" + Decimal(appointment) + "] dopreview"},
      {2, probe::kOpenTask, task, "AgendaFusion.exe", "[" + taskNumber + "] dopreview"},
      {3, probe::kNewAppointmentHeld, "0x0", "AgendaOne.exe", "new appointment", Held::kLeft},
      {3, probe::kNewAppointment, "0x0", "AgendaOne.exe", "new appointment"},
      {3, probe::kNewTaskHeld, "0x0", "AgendaOne.exe", "new task", Held::kLeft},
      {3, probe::kNewTask, "0x0", "AgendaOne.exe", "new task"},
      {3, probe::kOpenAppointment, appointment, "AgendaOne.exe", "open " + Decimal(appointment)},
      {3, probe::kOpenTask, task, "AgendaOne.exe", "open " + taskNumber},
      // The tools get the next full hour after the held date (or now), and leave it as it was.
      {1, probe::kNewAppointmentHeld, "0x0", "pitools", "C_Appt start=" + fifteen + " minutes=60 text=\"\" 1 0",
       Held::kLeft},
      {1, probe::kNewAppointment, "0x0", "pitools", "C_Appt start=" + fifteen + " minutes=60 text=\"\" 1 0"},
      {1, probe::kOpenAppointment, appointment, "pitools",
       "D_Appt oid=" + Decimal(appointment) + " date=" + Value(2031, 6, 9) + " 0 1 0"},
      {1, probe::kOpenTask, task, "pitools", "D_Task oid=" + taskNumber + " 0 1 0"},
  };
  const std::size_t mark = device.LogMark();
  // All at once: the programs start side by side.
  for (const Expected& c : cases) ASSERT_TRUE(PostLink(c.type, c.operation, c.oid));
  ASSERT_TRUE(PostLink(1, probe::kNewTaskHeld, "0x0"));
  std::map<std::string, std::string> held;
  ASSERT_TRUE(WaitFor([&] {
    held = HeldDates(mark);
    return held.size() == cases.size() + 1;
  }));
  for (const Expected& c : cases) {
    const std::string after = held[std::to_string(c.type) + " " + std::to_string(c.operation)];
    if (c.held == Held::kWrittenBack) {
      EXPECT_EQ(after, fifteen) << c.type << " " << c.operation;
    } else if (c.held == Held::kLeft) {
      EXPECT_TRUE(after.starts_with(Value(2031, 6, 9).substr(0, 6)) && after != fifteen) << c.type << " " << c.operation;
    }
  }
  EXPECT_TRUE(LoggedAll(cases, mark));

  // A task with the held date's time of day: the tools get that value (to the second).
  const double when = std::stod(held["1 " + std::to_string(probe::kNewTaskHeld)]);
  std::string tools;
  EXPECT_TRUE(WaitFor([&] {
    for (const std::string& line : ProbeLog("pitools").Lines(mark))
      if (line.starts_with("C_Task ")) tools = line;
    return !tools.empty();
  }));
  EXPECT_TRUE(tools.ends_with(" text=\"\" 1 0")) << tools;
  EXPECT_NEAR(std::stod(tools.substr(std::string("C_Task date=").size())), when, 1.0 / 86400) << tools;
  // Nothing went to Pocket Outlook.
  EXPECT_FALSE(LoggedNow("poutlook.exe", mark));
}

TEST_F(PimLinksEndToEnd, WithoutTheirProgramsTheLinksReachPocketOutlookWithTheSameArgument) {
  const std::string appointment = PimAdd({"appointment", "Review", "2031-06-09T16:00", "2031-06-09T17:00"});
  const std::string task = PimAdd({"task", "Report", "--due", "2031-06-10"});
  ASSERT_FALSE(appointment.empty() || task.empty());
  // Agenda One installed, but its path written where it is not looked for; Agenda Fusion's path
  // names no file; the tools' path names a library without their functions.
  InstallProgram(kAgendaOne);
  ASSERT_TRUE(device.RegSet(kInformantKey, "PIToolsLoc", "REG_SZ", "\\Windows\\phone.dll"));
  ASSERT_TRUE(device.RegSet("HKLM\\Software\\Developer One\\Agenda One", "InstallPath", "REG_SZ", kAgendaOne));
  ASSERT_TRUE(device.RegSet(kFusionKey, "AppLocation", "REG_SZ", kFusion));
  ASSERT_NO_FATAL_FAILURE(StartProbe());

  const std::string next = "new 2031-06-09T15:00:00 2031-06-09T16:00:00";
  const std::vector<Expected> cases = {
      {2, probe::kNewAppointmentHeld, "0x0", "calendar.exe", next, Held::kWrittenBack},
      {3, probe::kNewAppointmentHeld, "0x0", "calendar.exe", next, Held::kWrittenBack},
      {1, probe::kNewAppointmentHeld, "0x0", "calendar.exe", next, Held::kWrittenBack},
      {2, probe::kNewTaskHeld, "0x0", "tasks.exe", "new 2031-06-09T00:00:00 2031-06-09T00:00:00"},
      {3, probe::kOpenAppointment, appointment, "calendar.exe", appointment},
      // A task's OID opens the task's view, not the appointment's.
      {2, probe::kOpenTask, task, "tasks.exe", task},
      {3, probe::kOpenTask, task, "tasks.exe", task},
      {1, probe::kOpenTask, task, "tasks.exe", task},
      {1, probe::kOpenAppointment, appointment, "calendar.exe", appointment},
  };
  const std::size_t mark = device.LogMark();
  for (const Expected& c : cases) ASSERT_TRUE(PostLink(c.type, c.operation, c.oid));
  std::map<std::string, std::string> held;
  ASSERT_TRUE(WaitFor([&] {
    held = HeldDates(mark);
    return held.size() == cases.size();
  }));
  for (const Expected& c : cases) {
    if (c.held == Held::kWrittenBack) {
      EXPECT_EQ(held[std::to_string(c.type) + " " + std::to_string(c.operation)], Value(2031, 6, 9, 15));
    }
  }
  EXPECT_TRUE(LoggedAll(cases, mark));
  EXPECT_FALSE(LoggedNow("AgendaOne.exe", mark));
  EXPECT_FALSE(LoggedNow("AgendaFusion.exe", mark));
}

TEST_F(PimLinksEndToEnd, TheMissedCallsBringUpThePhonesCallLog) {
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  // No phone running: it starts, its call log comes up turned to the missed calls.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(Post(probe::kShowCallLog, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return device.LogHasAfter("cprog.exe: MSClog shows the missed calls (command 14701)", mark); }));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: started", mark));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: Dialog shows the call log (command 22502)", mark));
  EXPECT_TRUE(WaitFor([&] { return CallLogInFront(); }));

  // Open already: the command goes to the window in front, the call log comes up turned to the
  // missed calls, and the phone is not started again; asked to keep its view, it is not turned.
  const auto shownAfter = [&](std::size_t from) {
    return WaitFor([&] {
      for (const std::string& line : log.Lines(from))
        if (line.starts_with("call log shown after")) return true;
      return false;
    });
  };
  mark = device.LogMark();
  ASSERT_TRUE(Post(probe::kShowCallLog, 0, 0));
  EXPECT_TRUE(shownAfter(mark));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: MSClog ignores command 22502", mark));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: MSClog shows the missed calls (command 14701)", mark));
  EXPECT_FALSE(LoggedNow("cprog.exe: started", mark));
  mark = device.LogMark();
  ASSERT_TRUE(Post(probe::kShowCallLog, 1, 0));
  EXPECT_TRUE(shownAfter(mark));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: MSClog ignores command 22502", mark));
  EXPECT_FALSE(LoggedNow("(command 14701)", mark));

  // During a call the active-call plugin's soft key is tapped, 13 pixels in from the bar's top
  // right corner, and the call log comes up.
  ASSERT_TRUE(Post(probe::kActiveCall, 0, 0));
  ASSERT_TRUE(device.WaitWindow("ms_softkey_ce_1.0"));
  mark = device.LogMark();
  ASSERT_TRUE(Post(probe::kShowCallLog, 0, 0));
  EXPECT_TRUE(log.Logged(mark, "softkey down 1 467,13"));
  EXPECT_TRUE(log.Logged(mark, "softkey up 0 467,13"));
  EXPECT_TRUE(WaitFor([&] { return device.LogHasAfter("cprog.exe: MSClog shows the missed calls (command 14701)", mark); }));
  EXPECT_TRUE(WaitFor([&] { return CallLogInFront(); }));
}

TEST_F(PimLinksEndToEnd, WithoutThePhoneProgramNothingIsSent) {
  std::filesystem::remove(HostPath("\\Windows\\cprog.exe"));
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(Post(probe::kShowCallLog, 0, 0));
  std::string shown;
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& line : log.Lines(mark))
      if (line.starts_with("call log shown after ")) shown = line.substr(21);
    return !shown.empty();
  }));
  // Nine searches, eight pauses of half a second between them.
  EXPECT_GE(std::stoi(shown), 4000);
  EXPECT_FALSE(LoggedNow("cprog.exe", mark));
  EXPECT_FALSE(LoggedNow("command 22502", mark));
}

TEST_F(PimLinksEndToEnd, TheMissedCallCountFollowsThePhone) {
  ASSERT_NO_FATAL_FAILURE(StartProbe());
  const auto missed = [&] {
    const std::size_t mark = device.LogMark();
    Post(probe::kMissedCalls, 0, 0);
    std::string count;
    WaitFor([&] {
      for (const std::string& line : log.Lines(mark))
        if (line.starts_with("missed ")) count = line.substr(7);
      return !count.empty();
    });
    return count;
  };
  EXPECT_EQ(missed(), "0");
  ASSERT_EQ(Cectl({"phone", "missed", "5550101"}).code, 0);
  ASSERT_EQ(Cectl({"phone", "missed", "5550102"}).code, 0);
  EXPECT_EQ(missed(), "2");
  ASSERT_EQ(Cectl({"reg", "del", "HKCU\\System\\State\\Phone"}).code, 0);
  EXPECT_EQ(missed(), "0");
}

}  // namespace
