/*
 * Tests the links that hand appointments and tasks to other calendar programs. The first tests
 * check dates and command lines as plain text, with no program or store. The later ones set up
 * registry values and files on the device, run an operation and see which road it took: Pocket
 * Outlook moves the start to the next full hour, while the tools library writes its calls to the
 * device log.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/registry/registry.h"
#include "info/pim/agenda_fusion_link.h"
#include "info/pim/agenda_one_link.h"
#include "info/pim/informant_link.h"
#include "info/pim/pim_item_actions.h"
#include "info/pim/pim_link_support.h"
#include "info/pim/pim_program_links.h"
#include "info/pim/tests/pim_fixture.h"
#include "kernel/device/device_root.h"
#include "kernel/text/convert.h"

namespace {

namespace fs = std::filesystem;
using ce::testing::OleDate;
using pim_test::PimLayerTest;

constexpr std::int32_t kAppointmentOid = 0x40000005;
// The top bit is set, so as a signed number this is -1073741819, whereas the appointment's OID is
// 1073741829.
constexpr std::int32_t kTaskOid = static_cast<std::int32_t>(0xC0000005u);

// Minutes from 1 January 1601 to the local time, counted by the calendar.
std::int64_t MinutesSince1601(int year, int month, int day, int hour, int minute) {
  using namespace std::chrono;
  // Worked out by the calendar library and kept in 64 bits, so it can check the code's own count
  // even where that wraps. 2 January 1601, 00:01 gives 1441.
  const auto days = sys_days{std::chrono::year{year} / month / day} - sys_days{std::chrono::year{1601} / 1 / 1};
  return days.count() * 1440 + hour * 60 + minute;
}

std::string Narrow(const std::u16string& text) { return ce::WideToUtf8(text); }

// A file of the device, made with its folders.
void PutDeviceFile(const std::string& relative) {
  const fs::path path = ce::DeviceFsRoot() / relative;
  fs::create_directories(path.parent_path());
  // The text cannot run; the tests need no more than a file that exists at the path.
  std::ofstream(path) << "not a program";
}

void SetString(HKEY root, LPCWSTR key, LPCWSTR value, const std::u16string& data) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(key, true));
  registry.WriteString(value, data);
}

void DeleteKey(HKEY root, LPCWSTR key) {
  CRegistry registry;
  registry.root = root;
  registry.DeleteKey(key);
}

TEST(PimLinkDates, MinuteCountsFollowTheCalendarFrom1601) {
  const struct {
    int year, month, day, hour, minute;
  } cases[] = {
      {1900, 1, 1, 0, 0}, {1970, 1, 2, 0, 1}, {2031, 6, 9, 15, 0}, {2031, 6, 9, 16, 0}, {2024, 2, 29, 23, 59},
      {2100, 3, 1, 0, 0},
      // The count passes 2^31 minutes in 5684: written as its low 32 bits, read as signed.
      {5700, 1, 1, 0, 0},
  };
  // For the year 5700 the count is 2155865760, above 2^31, and as a signed 32-bit number it reads
  // -2139101536. The other cases cover a leap day and 2100, which has none.
  for (const auto& c : cases) {
    const std::int64_t minutes = MinutesSince1601(c.year, c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(MinuteCount(OleDate(c.year, c.month, c.day, c.hour, c.minute)),
              static_cast<std::int32_t>(static_cast<std::uint32_t>(minutes)))
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(PimLinkDates, TheNextFullHourRollsPastMidnight) {
  EXPECT_DOUBLE_EQ(NextFullHour(OleDate(2031, 6, 9, 14, 35)), OleDate(2031, 6, 9, 15, 0));
  // A time already on the hour still moves on: 15:00 gives 16:00.
  EXPECT_DOUBLE_EQ(NextFullHour(OleDate(2031, 6, 9, 15, 0)), OleDate(2031, 6, 9, 16, 0));
  // Compared exactly, because a value a hair below midnight would still belong to the day before.
  EXPECT_EQ(NextFullHour(OleDate(2031, 6, 9, 23, 35)), OleDate(2031, 6, 10));
  EXPECT_EQ(NextFullHour(OleDate(2031, 12, 31, 23, 0)), OleDate(2032, 1, 1));
}

std::string Minutes(int year, int month, int day, int hour) {
  return std::to_string(MinutesSince1601(year, month, day, hour, 0));
}

TEST(AgendaFusionLink, NewAppointmentRunsFromTheNextFullHourForOneHour) {
  const std::u16string path = u"\\Program Files\\Agenda Fusion\\AgendaFusion.exe";
  const std::string quoted = "\"\\Program Files\\Agenda Fusion\\AgendaFusion.exe\"";
  const struct {
    double start;
    double written;
    std::string arguments;
  } cases[] = {
      // Monday 9 June 2031, held at 14:35.
      {OleDate(2031, 6, 9, 14, 35), OleDate(2031, 6, 9, 15, 0),
       " N_APPOINTMENT (" + Minutes(2031, 6, 9, 15) + ") (" + Minutes(2031, 6, 9, 16) + ")"},
      {OleDate(2031, 6, 9, 23, 35), OleDate(2031, 6, 10),
       " N_APPOINTMENT (" + Minutes(2031, 6, 10, 0) + ") (" + Minutes(2031, 6, 10, 1) + ")"},
  };
  // 14:35 gives 15:00 to 16:00. 23:35 gives midnight to 01:00 on 10 June, so both numbers fall on
  // the next day. The rounded start is also written back to the caller.
  for (const auto& c : cases) {
    double start = c.start;
    EXPECT_EQ(Narrow(AgendaFusionNewAppointmentCommand(path, &start)), quoted + c.arguments);
    EXPECT_DOUBLE_EQ(start, c.written);
  }
  // With no start there are no times to pass, and the command ends after its verb.
  EXPECT_EQ(Narrow(AgendaFusionNewAppointmentCommand(path, nullptr)), quoted + " N_APPOINTMENT");
}

// The time of day is dropped: 14:35 on 9 June becomes that day's midnight, given as both start and
// end. Without a date the command has no numbers.
TEST(AgendaFusionLink, NewTaskIsForTheDayAtMidnight) {
  const double date = OleDate(2031, 6, 9, 14, 35);
  const std::string day = Minutes(2031, 6, 9, 0);
  EXPECT_EQ(Narrow(AgendaFusionNewTaskCommand(u"\\AF.exe", &date)), "\"\\AF.exe\" N_TASK (" + day + ") (" + day + ")");
  EXPECT_EQ(Narrow(AgendaFusionNewTaskCommand(u"\\AF.exe", nullptr)), "\"\\AF.exe\" N_TASK");
}

TEST(PimProgramLinks, OpenCommandsWriteTaskOidsNegative) {
  EXPECT_EQ(Narrow(AgendaFusionOpenCommand(u"\\AF.exe", kAppointmentOid)), "\"\\AF.exe\" [1073741829] dopreview");
  EXPECT_EQ(Narrow(AgendaFusionOpenCommand(u"\\AF.exe", kTaskOid)), "\"\\AF.exe\" [-1073741819] dopreview");
  // The same OID written by the other program's command, again in signed decimal.
  EXPECT_EQ(Narrow(AgendaOneOpenCommand(u"\\A1.exe", kTaskOid)), "\"\\A1.exe\" open -1073741819");
  // A path is text, never a format: its "%" stays as it is.
  EXPECT_EQ(Narrow(AgendaOneOpenCommand(u"\\100%d\\A1.exe", 7)), "\"\\100%d\\A1.exe\" open 7");
}

TEST(PimProgramLinks, EachPimTypeHasItsProgramsOperations) {
  const struct {
    int type;
    void (*newAppointment)(double*);
    void (*openTask)(std::int32_t);
  } cases[] = {
      {0, PimNewAppointment, PimDisplayTask},
      {1, InformantNewAppointment, InformantDisplayTask},
      {2, AgendaFusionNewAppointment, AgendaFusionOpenItem},
      {3, AgendaOneNewAppointment, AgendaOneOpenItem},
  };
  // Function pointers are compared, so a table entry that points to another program's operation
  // fails here. Types run from 0 to 3, and the numbers on either side give null.
  for (const auto& c : cases) {
    const PimProgramLinks* links = FindPimProgramLinks(c.type);
    ASSERT_NE(links, nullptr) << c.type;
    EXPECT_EQ(links->newAppointment, c.newAppointment) << c.type;
    EXPECT_EQ(links->openTask, c.openTask) << c.type;
  }
  EXPECT_EQ(FindPimProgramLinks(-1), nullptr);
  EXPECT_EQ(FindPimProgramLinks(4), nullptr);
}

constexpr char16_t kAgendaOneKey[] = u"Software\\Developer One\\Agenda One";
constexpr char16_t kAgendaFusionKey[] = u"Software\\Developer One, Inc.\\Agenda Fusion";
constexpr char16_t kInformantKey[] = u"Software\\WebIS\\PocketInformant";

// The links over a logged-on Pocket Outlook: its new-appointment operation writes the next full
// hour back into the start, which shows which road was taken.
class PimLinksTest : public PimLayerTest {
 protected:
  // The thread may have joined the apartment for an earlier suite already.
  static void SetUpTestSuite() { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }
  // Keys and files are removed for every program, whichever the test used, so that none is found
  // by the next test. Removing a path that does not exist is no error here.
  void TearDown() override {
    DeleteKey(HKEY_CURRENT_USER, kAgendaOneKey);
    DeleteKey(HKEY_LOCAL_MACHINE, kAgendaOneKey);
    DeleteKey(HKEY_LOCAL_MACHINE, kAgendaFusionKey);
    DeleteKey(HKEY_CURRENT_USER, kInformantKey);
    fs::remove_all(ce::DeviceFsRoot() / "Program Files");
    fs::remove(ce::DeviceFsRoot() / "Windows/PITools.dll");
    PimLayerTest::TearDown();
  }

  // Whether the operation went to Pocket Outlook.
  static bool ReachedPocketOutlook(void (*operation)(double*)) {
    // 14:35 is not a full hour, so Pocket Outlook's 15:00 is sure to differ from it.
    const double held = OleDate(2031, 6, 9, 14, 35);
    double start = held;
    operation(&start);
    // An unchanged start means that another program took the call or that nothing happened. It
    // says something about the road just while Pocket Outlook is logged on.
    return start != held;
  }

  // The log's length in bytes now, or 0 when there is no log yet. A test takes it first, so that
  // lines of earlier tests are left out.
  static std::size_t LogMark() {
    std::error_code error;
    const auto size = fs::file_size(ce::DeviceRunDir() / "device.log", error);
    return error ? 0 : static_cast<std::size_t>(size);
  }
  // The tools library's lines after the mark.
  static std::vector<std::string> ToolsLines(std::size_t mark) {
    std::ifstream in(ce::DeviceRunDir() / "device.log");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string log = whole.str();
    // A log that has not grown since the mark gives no lines.
    std::istringstream rest(mark < log.size() ? log.substr(mark) : std::string());
    std::vector<std::string> lines;
    // Keeps what follows the marker, which is nine characters long with its space, and drops
    // whatever the log puts in front.
    for (std::string line; std::getline(rest, line);)
      if (const auto at = line.find("pitools: "); at != std::string::npos) lines.push_back(line.substr(at + 9));
    return lines;
  }
  static void InstallTools(const std::string& relative) {
    const fs::path target = ce::DeviceFsRoot() / relative;
    fs::create_directories(target.parent_path());
    // The library lies beside the test program, whose folder is found through its own link under
    // /proc. A copy left from before is overwritten.
    fs::copy_file(fs::read_symlink("/proc/self/exe").parent_path() / "zepshell_pitools_fixture.so", target,
                  fs::copy_options::overwrite_existing);
  }
};

TEST_F(PimLinksTest, AgendaOneIsFoundUnderTheCurrentUserOnly) {
  // The file exists throughout, so the first two answers differ by the registry root alone.
  PutDeviceFile("Program Files/Agenda One/AgendaOne.exe");
  const std::u16string path = u"\\Program Files\\Agenda One\\AgendaOne.exe";

  SetString(HKEY_LOCAL_MACHINE, kAgendaOneKey, u"InstallPath", path);
  EXPECT_EQ(AgendaOnePath(), u"");
  EXPECT_TRUE(ReachedPocketOutlook(AgendaOneNewAppointment));

  SetString(HKEY_CURRENT_USER, kAgendaOneKey, u"InstallPath", path);
  EXPECT_EQ(AgendaOnePath(), path);
  // The start stays at 14:35: the call was kept from Pocket Outlook although the file found is no
  // real program.
  EXPECT_FALSE(ReachedPocketOutlook(AgendaOneNewAppointment));

  // A stored path whose file is gone is no program.
  SetString(HKEY_CURRENT_USER, kAgendaOneKey, u"InstallPath", u"\\Program Files\\Agenda One\\Gone.exe");
  // The value is still there, but without its file the operation falls back to Pocket Outlook.
  EXPECT_TRUE(ReachedPocketOutlook(AgendaOneNewAppointment));
}

// The other way round from the test above: the value under the current user is ignored, and the
// one under the local machine counts.
TEST_F(PimLinksTest, AgendaFusionIsFoundUnderTheLocalMachine) {
  PutDeviceFile("Program Files/Agenda Fusion/AgendaFusion.exe");
  SetString(HKEY_CURRENT_USER, kAgendaFusionKey, u"AppLocation", u"\\Program Files\\Agenda Fusion\\AgendaFusion.exe");
  EXPECT_EQ(AgendaFusionPath(), u"");
  SetString(HKEY_LOCAL_MACHINE, kAgendaFusionKey, u"AppLocation", u"\\Program Files\\Agenda Fusion\\AgendaFusion.exe");
  EXPECT_EQ(AgendaFusionPath(), u"\\Program Files\\Agenda Fusion\\AgendaFusion.exe");
  // True because the file was put there at the start; an empty path is never a program.
  EXPECT_TRUE(ProgramInstalled(AgendaFusionPath()));
  EXPECT_FALSE(ProgramInstalled(u""));
}

// Six decimals, to match the dates in the tools library's log lines as text.
std::string Value(double date) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", date);
  return text;
}

TEST_F(PimLinksTest, InformantsToolsGetTheirArgumentsAndLeaveTheStartAlone) {
  InstallTools("Program Files/Pocket Informant/PITools.dll");
  SetString(HKEY_CURRENT_USER, kInformantKey, u"PIToolsLoc", u"\\Program Files\\Pocket Informant\\PITools.dll");
  const std::size_t mark = LogMark();

  // The library is given midnight of 10 June, but the caller's start must stay at 23:35. The
  // Agenda Fusion command, by contrast, writes the rounded time back.
  double late = OleDate(2031, 6, 9, 23, 35);
  InformantNewAppointment(&late);
  EXPECT_EQ(late, OleDate(2031, 6, 9, 23, 35));
  double afternoon = OleDate(2031, 6, 9, 14, 35);
  InformantNewAppointment(&afternoon);
  // A task's date goes through as it is, with its 14:35, neither rounded up nor cut to midnight.
  InformantNewTask(&afternoon);
  InformantDisplayAppointment(kAppointmentOid, OleDate(2031, 6, 9));
  InformantDisplayTask(kTaskOid);

  // One line for each call, in the order made. New appointments last 60 minutes, and the task's
  // OID shows as a negative number.
  EXPECT_EQ(ToolsLines(mark),
            (std::vector<std::string>{
                "C_Appt start=" + Value(OleDate(2031, 6, 10)) + " minutes=60 text=\"\" 1 0",
                "C_Appt start=" + Value(OleDate(2031, 6, 9, 15, 0)) + " minutes=60 text=\"\" 1 0",
                "C_Task date=" + Value(OleDate(2031, 6, 9, 14, 35)) + " text=\"\" 1 0",
                "D_Appt oid=1073741829 date=" + Value(OleDate(2031, 6, 9)) + " 0 1 0",
                "D_Task oid=-1073741819 0 1 0",
            }));
}

TEST_F(PimLinksTest, InformantWithoutItsToolsFallsBackToPocketOutlook) {
  // Taken before the first call, so the final count covers all three.
  const std::size_t mark = LogMark();
  // No value and no "PITools.dll" in the program's folder or "\Windows".
  EXPECT_TRUE(ReachedPocketOutlook(InformantNewAppointment));
  // A value naming no library.
  SetString(HKEY_CURRENT_USER, kInformantKey, u"PIToolsLoc", u"\\Program Files\\Pocket Informant\\PITools.dll");
  EXPECT_TRUE(ReachedPocketOutlook(InformantNewAppointment));
  // The library's name alone, found in "\Windows".
  InstallTools("Windows/PITools.dll");
  // An empty value makes the search go by name, and this time the copy just installed is there.
  SetString(HKEY_CURRENT_USER, kInformantKey, u"PIToolsLoc", u"");
  EXPECT_FALSE(ReachedPocketOutlook(InformantNewAppointment));
  // The first two calls found no library and logged nothing; the one line is from the third.
  EXPECT_EQ(ToolsLines(mark).size(), 1u);
}

TEST_F(PimLinksTest, WithoutPocketOutlookTheToolsAreNotCalledAndNothingHappens) {
  // The library is in place, so it is the missing logon that keeps the first two calls from it.
  InstallTools("Windows/PITools.dll");
  PimLogoff();
  const std::size_t mark = LogMark();
  const double held = OleDate(2031, 6, 9, 14, 35);
  double start = held;
  InformantNewAppointment(&start);
  InformantDisplayAppointment(kAppointmentOid, held);
  // Neither rounded by Pocket Outlook nor changed on the way to the library.
  EXPECT_EQ(start, held);
  // The task's display needs no date.
  InformantDisplayTask(kTaskOid);
  // Of the three calls just this one reached the library.
  EXPECT_EQ(ToolsLines(mark), std::vector<std::string>{"D_Task oid=-1073741819 0 1 0"});
  // Logs on again, so that TearDown finds a session to log off as after the other tests.
  ASSERT_TRUE(PimLogon(nullptr));
}

}  // namespace
