// The PIM programs' stand-ins on a headless device: the probe shows items through the object
// model's Display; the test reads their windows off the screen, works their soft keys and menus,
// and checks the store (cectl pim list) and what a logged-on window hears.
#include <algorithm>
#include <sstream>

#include "pim_e2e_fixture.h"
#include "pim_probe_ids.h"
#include "screen_reading.h"

namespace pim_e2e {
namespace {

using shell_e2e::FindWindowListed;
using shell_e2e::ShowsStandInLine;

// The scale at which text is looked for in a screenshot; it has to agree with the fixture's
// screen.
constexpr int kDpi = 96;
// TearDown closes windows of these classes, so a program with another class has to be added here.
const char* const kProgramClasses[] = {"Calendar", "Tasks Application", "Contacts"};

// Gives a test an empty store and, when it ends, closes the program windows and the watching probe
// it left behind. A test can therefore stop at a failed assertion without its windows covering the
// next test's screen.
class PimProgramsTest : public PimDeviceTest {
 protected:
  void SetUp() override {
    PimDeviceTest::SetUp();
    // A failed assertion in the base SetUp returns from that function alone, so it has to be asked
    // for here before the device is used.
    if (HasFatalFailure()) return;
    ASSERT_EQ(e2e::Cectl({"pim", "clear"}).code, 0);
  }
  void TearDown() override {
    for (const char* window_class : kProgramClasses)
      while (FindWindowListed(device(), window_class)) {
        e2e::Cectl({"post", window_class, "WM_CLOSE"});
        // Gone waits up to ten seconds; if a window is still listed then, the loop gives up on
        // that class instead of running forever.
        if (!Gone(window_class)) break;
      }
    // Set only in tests that called Watch.
    if (watching_) device().Close(*watching_, pim_probe::kWindowClass);
  }

  // A window of the class, up and of process poutlook.exe.
  bool OutlookWindow(const std::string& window_class, const std::string& title) {
    // Copied out of the lambda because the process id is needed after the wait. The title counts
    // as well as the class, since a shown appointment and a new one both have the class
    // "Calendar".
    e2e::WindowInfo found;
    const bool up = e2e::WaitFor([&] {
      for (const auto& window : device().WindowList())
        if (window.visible && window.class_name == window_class && window.title == title) {
          found = window;
          return true;
        }
      return false;
    });
    if (!up) return false;
    std::istringstream processes(e2e::Cectl({"ps"}).output);
    // The tab after the process id keeps 12 from matching a line for 123, and the tab before the
    // name keeps a longer name with the same ending from passing.
    for (std::string line; std::getline(processes, line);)
      if (line.starts_with(std::to_string(found.pid) + "\t")) return line.ends_with("\tpoutlook.exe");
    return false;
  }
  bool Gone(const std::string& window_class) {
    return e2e::WaitFor([&] { return !FindWindowListed(device(), window_class); }, std::chrono::seconds(10));
  }
  bool Shows(std::initializer_list<std::u16string_view> lines) {
    // The lines have to appear together in one screenshot, so text from two different moments
    // cannot add up to a match.
    return device().ScreenShows([&](const e2e::Image& shot) {
      return std::ranges::all_of(lines, [&](std::u16string_view line) { return ShowsStandInLine(shot, line, kDpi); });
    });
  }
  // Picks row `row` of the popup menu of `rows` rows that the "Menu" soft key opens.
  bool PickFromMenu(int row, int rows) {
    if (!device().Tap(kRightSoftKey)) return false;
    e2e::WindowInfo menu;
    // The popup opens some time after the tap, and its rectangle is needed to work out where the
    // row lies.
    const bool open = e2e::WaitFor([&] {
      for (const auto& window : device().WindowList())
        if (window.visible && window.class_name == "ce_MenuPopup") {
          menu = window;
          return true;
        }
      return false;
    });
    if (!open) return false;
    // Takes the rows as equally high, so `rows` has to be the menu's real count. With a top of
    // 200, a bottom of 240 and two rows, the height is 20 and row 1 is tapped at 200 + 20 + 10 =
    // 230.
    const int height = (menu.rect.bottom - menu.rect.top) / rows;
    return device().Tap((menu.rect.left + menu.rect.right) / 2, menu.rect.top + height * row + height / 2);
  }
  std::string Listed(const std::string& kind) { return e2e::Cectl({"pim", "list", kind}).output; }
  // The OID the window of `window_class` logged as saved after `mark`; empty when none.
  static std::string SavedOid(const std::string& window_class, std::size_t mark) {
    const std::string saved = "poutlook.exe: " + window_class + " saved ";
    const std::string log = e2e::DeviceLog();
    // The mark serves as an offset into the log text. This looks once without waiting, so callers
    // first wait for the line with LogHasAfter.
    const auto at = log.find(saved, mark);
    // An OID is logged as 0x and eight digits, ten characters.
    return at == std::string::npos ? "" : log.substr(at + saved.size(), 10);
  }

  // A probe logged on with a window, hearing of every change.
  void Watch() {
    const auto mark = device().LogMark();
    // Stored before the check below, so that TearDown closes the probe even when its line never
    // comes.
    watching_ = device().Run(kProbe, {"watch"});
    // The probe logs this after its logon and after setting its notification modes; a change made
    // earlier could go unheard.
    ASSERT_TRUE(Arrived("watching ", mark)) << e2e::DeviceLog();
  }

  std::optional<e2e::CectlResult> watching_;
};

TEST_F(PimProgramsTest, AnAppointmentShowsInCalendarAndItsMenuDeletesIt) {
  // The weekly repeat is there for the "Recurring" line checked below.
  const std::string oid =
      Add({"appointment", "Review", "2026-12-17T09:00", "2026-12-17T10:30", "--location", "Lab", "--every", "week"});
  Watch();
  const auto mark = device().LogMark();
  ASSERT_EQ(Probe({"display", oid}), 0);
  // The probe's exit code accepts any successful result, while this requires exactly S_OK.
  EXPECT_EQ(Logged("displayed " + oid + " ", mark), "0x00000000");
  ASSERT_TRUE(OutlookWindow("Calendar", "Calendar"));
  // The appointment ends on the day it starts, so the date is expected once.
  EXPECT_TRUE(Shows({u"Review", u"12/17/2026 9:00 AM - 10:30 AM", u"Location: Lab", u"Recurring"}));
  EXPECT_TRUE(ShowsSoftKeys(u"OK", u"Menu"));

  // The menu has a single row. Deleting closes the window, unlike marking a task complete.
  ASSERT_TRUE(PickFromMenu(0, 1));  // "Delete"
  EXPECT_TRUE(Gone("Calendar"));
  EXPECT_TRUE(device().LogHasAfter("poutlook.exe: Calendar deleted " + oid, mark));
  EXPECT_EQ(Listed("appointments").find(oid), std::string::npos);
  // The deletion was made by poutlook.exe, so the probe hears of it as a remote one, 0x8106, in
  // the calendar folder, 9.
  EXPECT_TRUE(Arrived("message 0x00008106 " + oid + " folder 9", mark));
}

TEST_F(PimProgramsTest, MarkCompleteStoresTheTaskComplete) {
  const std::string oid = Add({"task", "Report", "--due", "2026-12-18"});
  const auto mark = device().LogMark();
  ASSERT_EQ(Probe({"display", oid}), 0);
  ASSERT_TRUE(OutlookWindow("Tasks Application", "Tasks"));
  // The task was added without a start date, which shows as "None".
  EXPECT_TRUE(Shows({u"Report", u"Start: None", u"Due: 12/18/2026", u"Status: Active"}));

  ASSERT_TRUE(PickFromMenu(0, 2));  // "Mark Complete"
  EXPECT_TRUE(device().LogHasAfter("poutlook.exe: Tasks Application completed " + oid, mark));
  // Matching the line from the OID through to "complete=yes" also shows that the subject and dates
  // were left as they were.
  EXPECT_NE(Listed("tasks").find(oid + "\ttask\tsubject=\"Report\"\tstart=none\tdue=2026-12-18T00:00\tcomplete=yes"),
            std::string::npos)
      << Listed("tasks");
  // The window stays open after the command and has to show the new status, so it takes a tap on
  // "OK" to close it.
  EXPECT_TRUE(Shows({u"Status: Complete"}));
  ASSERT_TRUE(device().Tap(kLeftSoftKey));  // "OK"
  EXPECT_TRUE(Gone("Tasks Application"));
}

TEST_F(PimProgramsTest, AContactShowsItsNumbers) {
  const std::string oid = Add({"contact", "Cole, Ben", "--mobile", "555-0101", "--home", "555-0103"});
  ASSERT_EQ(Probe({"display", oid}), 0);
  ASSERT_TRUE(OutlookWindow("Contacts", "Contacts"));
  EXPECT_TRUE(Shows({u"Cole, Ben", u"Mobile: 555-0101", u"Home: 555-0103"}));
  // Here the Enter key closes the window, where the other tests tap a soft key.
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(Gone("Contacts"));
}

TEST_F(PimProgramsTest, ANewAppointmentIsStoredWithTheTypedSubjectAndItsPresetTimesOnOk) {
  Watch();
  const auto mark = device().LogMark();
  // The probe has ended by the time this returns, while the editor stays up: its window belongs to
  // poutlook.exe, and Display does not wait for it to close.
  ASSERT_EQ(Probe({"new-appointment", "2026-12-17T15:00"}), 0);
  ASSERT_TRUE(OutlookWindow("Calendar", "New Appointment"));
  // The probe sets the end to the start plus 1/24 of a day, so 15:00 gives 16:00.
  EXPECT_TRUE(Shows({u"New Appointment", u"Start: 12/17/2026 3:00 PM", u"End: 12/17/2026 4:00 PM"}));
  EXPECT_TRUE(ShowsSoftKeys(u"OK", u"Cancel"));
  // Nothing is tapped first, so the new item's subject has to take the keys as soon as the editor
  // is up.
  for (const char* key : {"l", "u", "n", "c", "h"}) ASSERT_TRUE(device().Key(key));
  EXPECT_TRUE(Shows({u"lunch"}));
  ASSERT_TRUE(device().Tap(kLeftSoftKey));  // "OK"
  EXPECT_TRUE(Gone("Calendar"));
  // Stops the test here if nothing was saved, since SavedOid would give an empty string and the
  // search below would no longer be tied to one item.
  ASSERT_TRUE(device().LogHasAfter("poutlook.exe: Calendar saved ", mark));
  const std::string oid = SavedOid("Calendar", mark);
  EXPECT_NE(Listed("appointments")
                .find(oid + "\tappointment\tsubject=\"lunch\"\tstart=2026-12-17T15:00\tend=2026-12-17T16:00"),
            std::string::npos)
      << Listed("appointments");
  // The watching probe did not create this item, so it hears the remote "created", 0x8105.
  EXPECT_TRUE(Arrived("message 0x00008105 " + oid + " folder 9", mark));
}

TEST_F(PimProgramsTest, ANewAppointmentCancelledStoresNothing) {
  const auto mark = device().LogMark();
  ASSERT_EQ(Probe({"new-appointment", "2026-12-18T08:00"}), 0);
  ASSERT_TRUE(OutlookWindow("Calendar", "New Appointment"));
  ASSERT_TRUE(device().Key("x"));
  // Makes sure that the typed text has arrived, so that cancelling really has input to discard.
  ASSERT_TRUE(Shows({u"x"}));
  // The right soft key is "Cancel" for a new item and "Menu" for a stored one.
  ASSERT_TRUE(device().Tap(kRightSoftKey));  // "Cancel"
  EXPECT_TRUE(Gone("Calendar"));
  EXPECT_TRUE(device().LogHasAfter("poutlook.exe: Calendar discarded the new appointment", mark));
  // SetUp cleared the store, so an empty list means that nothing was saved.
  EXPECT_EQ(Listed("appointments"), "");
}

TEST_F(PimProgramsTest, ANewTaskStartsAndIsDueOnItsDayAndIsStoredOnOk) {
  Watch();
  const auto mark = device().LogMark();
  // A day without a time is read as midnight, which gives the T00:00 in both stored dates below.
  ASSERT_EQ(Probe({"new-task", "2026-12-18"}), 0);
  ASSERT_TRUE(OutlookWindow("Tasks Application", "New Task"));
  EXPECT_TRUE(Shows({u"New Task", u"Start: 12/18/2026", u"Due: 12/18/2026"}));
  for (const char* key : {"m", "e", "m", "o"}) ASSERT_TRUE(device().Key(key));
  EXPECT_TRUE(Shows({u"memo"}));
  ASSERT_TRUE(device().Tap(kLeftSoftKey));  // "OK"
  EXPECT_TRUE(Gone("Tasks Application"));
  ASSERT_TRUE(device().LogHasAfter("poutlook.exe: Tasks Application saved ", mark));
  // The log names the window by its class, "Tasks Application", not by its title, "New Task".
  const std::string oid = SavedOid("Tasks Application", mark);
  EXPECT_NE(Listed("tasks").find(oid +
                                 "\ttask\tsubject=\"memo\"\tstart=2026-12-18T00:00\tdue=2026-12-18T00:00\tcomplete=no"),
            std::string::npos)
      << Listed("tasks");
  EXPECT_TRUE(Arrived("message 0x00008105 " + oid + " folder 13", mark));
}

TEST_F(PimProgramsTest, ALongSubjectWrapsAboveTheNextLinesAndTheTaskMenuDeletes) {
  const std::string oid = Add({"task", "Collect the signed forms from the regional office before the audit"});
  const auto mark = device().LogMark();
  ASSERT_EQ(Probe({"display", oid}), 0);
  ASSERT_TRUE(OutlookWindow("Tasks Application", "Tasks"));
  // Cut at the window's edge, the subject's last word would not show; overlapping, the next
  // line would not either.
  EXPECT_TRUE(Shows({u"Collect the", u"audit", u"Start: None", u"Due: None"}));

  // Row 1 of the two, below "Mark Complete".
  ASSERT_TRUE(PickFromMenu(1, 2));  // "Delete"
  EXPECT_TRUE(Gone("Tasks Application"));
  EXPECT_TRUE(device().LogHasAfter("poutlook.exe: Tasks Application deleted " + oid, mark));
  EXPECT_EQ(Listed("tasks").find(oid), std::string::npos);
}

// What calendar.exe is started with: not a number, a task, or no item at all.
enum class NoAppointment { kNotANumber, kATask, kNoItem };

std::string CaseName(NoAppointment which) {
  // Indexed by the enumerator's value, so the order has to follow NoAppointment. GoogleTest allows
  // only letters, digits and underscores in these names.
  const char* const names[] = {"NotANumber", "ATask", "NoItem"};
  return names[static_cast<int>(which)];
}

class NotFoundTest : public PimProgramsTest, public ::testing::WithParamInterface<NoAppointment> {};

TEST_P(NotFoundTest, WhatNamesNoAppointmentShowsItemNotFoundAndChangesNothing) {
  // With a task and an appointment in the store, the wrong-kind case has a real OID to pass, and
  // the comparison at the end has something that could have changed.
  const std::string task = Add({"task", "Report"});
  Add({"appointment", "Review", "2026-12-17T09:00", "2026-12-17T10:00"});
  const std::string before = e2e::Cectl({"pim", "list"}).output;
  const std::string argument = GetParam() == NoAppointment::kNotANumber ? "banana"
                               : GetParam() == NoAppointment::kATask    ? task
                                                                        : "0x4FFFFFFF";
  // calendar.exe is run directly, without the probe. It exits with 0 even though its argument
  // names no appointment, and the window that reports this belongs to poutlook.exe.
  ASSERT_EQ(device().Run("\\Windows\\calendar.exe", {argument}).code, 0);
  EXPECT_TRUE(OutlookWindow("Calendar", "Calendar"));
  EXPECT_TRUE(Shows({u"Item not found"}));
  ASSERT_TRUE(device().Tap(kLeftSoftKey));
  EXPECT_TRUE(Gone("Calendar"));
  // Comparing the complete listing would reveal a change to either item as well as an added or
  // missing one.
  EXPECT_EQ(e2e::Cectl({"pim", "list"}).output, before);
}

// The last argument names the cases, so a failure reads as "ATask" and not as an index.
INSTANTIATE_TEST_SUITE_P(Arguments, NotFoundTest,
                         ::testing::Values(NoAppointment::kNotANumber, NoAppointment::kATask, NoAppointment::kNoItem),
                         [](const ::testing::TestParamInfo<NoAppointment>& info) { return CaseName(info.param); });

TEST_F(PimProgramsTest, StartedWithoutACommandLineAProgramShowsItsName) {
  ASSERT_EQ(device().Run("\\Windows\\tasks.exe").code, 0);
  // With no item to show, the title is the program's file name instead of "Tasks". The window is
  // left open for TearDown to close.
  EXPECT_TRUE(OutlookWindow("Tasks Application", "tasks.exe"));
  EXPECT_TRUE(Shows({u"tasks.exe"}));
}

}  // namespace
}  // namespace pim_e2e
