/*
 * Drives the clock dialog and its layout pages through scripted steps and checks what reaches the
 * clock or the record. ConfirmReading presses Done, collects any error box and cancels a dialog
 * that refused, so its result tells accepted from refused. The fixture's seen list gathers those
 * boxes and grows over several calls within a test. The last test needs no dialog and calls the
 * parsing and width rules directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "engine/events/ui_thread_work.h"
#include "engine/shell/tests/program_stand_in.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "info/clock/clock.h"
#include "info/clock/clock_dlg.h"
#include "info/clock/clock_layout_pages.h"

// The browse pickers as this test program has them: these tests never browse.
bool BrowseForFolder(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFavorite(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForRegistryValue(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFile(const BrowseRequest&) { return false; }

namespace {

using namespace clock_tests;
using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::Command;
using Step = std::function<void(HWND)>;

// Confirms the dialog; when it refuses, reads the message and cancels the dialog that stayed open.
template <class Dialog>
bool ConfirmReading(Dialog& dialog, std::vector<SeenBox>& seen) {
  // Stays false unless DoModal reports OK, so a dialog that refuses and is then cancelled gives
  // false.
  bool ok = false;
  // Steps after the dialog closed do not run.
  const std::vector<Step> steps = {
      Command(kDoneCommand),
      [&](HWND front) {
        // After a refusal the window in front is the message box, not the dialog; comparing
        // handles keeps ReadBox from being run on the dialog itself.
        if (front != dialog.GetHwnd()) ReadBox(seen)(front);
      },
      [&](HWND front) {
        // The cancel goes out only when the dialog is in front again, so it cannot be sent to a
        // message box.
        if (front == dialog.GetHwnd()) Command(kCancelCommand)(front);
      },
  };
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, steps);
  EXPECT_FALSE(foundation::dialogs::testing::Abandoned());
  return ok;
}

// Gives each test a prepared device, a bound UI thread and an empty seen list, as googletest
// builds a new fixture object per test. TearDown discards work still queued, so that it does not
// carry over into the next test, when the clocks local to this one are gone.
class ClockDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice();
    BindUiThread();
  }
  void TearDown() override { DiscardPostedUiWork(); }
  std::vector<SeenBox> seen;
};

// The wording tells the two checks apart: the clock dialog asks for a "clock face", while the
// analog page asks for a "background".
TEST_F(ClockDialog, AnalogClockWithoutAFaceIsRefusedAndLeftAlone) {
  Clock clock;
  ClockDlg dialog;
  dialog.item = &clock;
  EXPECT_FALSE(ConfirmReading(dialog, seen));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must specify a clock face"));
  EXPECT_FALSE(clock.Watching());  // nothing reached the clock
}

TEST_F(ClockDialog, DigitalWithoutOpeningTheLayoutKeepsTheClocksDigitalSettings) {
  Clock clock;
  clock.kind = kClockDigital;
  clock.timeZoneIndex = 15;
  // These values differ from the defaults of DigitalClockLayout (12-hour, no AM/PM, centred,
  // 0x808080), so a dialog that applied a fresh record instead of the clock's own would be caught.
  clock.twelveHour = false;
  clock.showAmPm = true;
  clock.alignment = kAlignRight;
  clock.fadedTextColor = 0x123456;
  clock.digitImageFolder = u"\\Temp\\Digits";
  ClockDlg dialog;
  dialog.item = &clock;
  EXPECT_TRUE(ConfirmReading(dialog, seen));
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(clock.kind, kClockDigital);
  EXPECT_EQ(clock.timeZoneIndex, 15);
  EXPECT_FALSE(clock.twelveHour);
  EXPECT_TRUE(clock.showAmPm);
  EXPECT_EQ(clock.alignment, kAlignRight);
  EXPECT_EQ(clock.fadedTextColor, 0x123456);
  // The folder comes back with a trailing backslash although the clock had none, while the other
  // settings return unchanged.
  EXPECT_EQ(clock.digitImageFolder, u"\\Temp\\Digits\\");
  EXPECT_TRUE(clock.Watching());  // rebuilt
}

TEST_F(ClockDialog, ScriptRowEditsTheTapSectionAndOnlyOkKeepsIt) {
  InstalledProgram installed;
  std::vector<std::u16string> events;
  // Replaces the script editor with one that notes the event it was asked for and puts entry 24 in
  // front, ahead of the OnHold label.
  installed.program.editItemScript = [&](HWND, Item*, Script& steps, std::u16string_view event) {
    events.emplace_back(event);
    steps.push_front(ScriptEntry{24, u""});
    return true;
  };
  Clock clock;
  clock.kind = kClockDigital;
  clock.script = {ScriptEntry{kScriptLabel, u"OnHold"}, ScriptEntry{26, u""}};
  // Cancel runs first, then Done, both on the same clock. Had the cancelled edit been kept, entry
  // 24 would stand in the final script twice; it is expected once, while the editor was called in
  // both runs.
  for (const int last : {kCancelCommand, kDoneCommand}) {
    ClockDlg dialog;
    dialog.item = &clock;
    RunSteps([&] { dialog.DoModal(nullptr); }, {Command(400), Command(last)});
    EXPECT_FALSE(foundation::dialogs::testing::Abandoned());
  }
  EXPECT_EQ(events, (std::vector<std::u16string>{u"", u""}));
  EXPECT_EQ(clock.script, (Script{ScriptEntry{24, u""}, ScriptEntry{kScriptLabel, u"OnHold"}, ScriptEntry{26, u""}}));
}

TEST_F(ClockDialog, ZoneChoiceKeepsTheClocksZoneAndAnUnknownOneBecomesTheDevicesTime) {
  // Zone 0 has to survive as a real choice and not be taken for "none", which is -1. Only 5000,
  // which matches no zone, falls back to -1.
  const struct {
    std::int32_t zone, afterOk;
  } cases[] = {{47, 47}, {-1, -1}, {0, 0}, {5000, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    Clock clock;
    clock.kind = kClockDigital;
    clock.timeZoneIndex = c.zone;
    ClockDlg dialog;
    dialog.item = &clock;
    EXPECT_TRUE(ConfirmReading(dialog, seen));
    EXPECT_EQ(clock.timeZoneIndex, c.afterOk);
  }
}

TEST_F(ClockDialog, LayoutPagesRefuseWhatTheyCannotUse) {
  {
    SCOPED_TRACE("analog page without a face");
    AnalogDlg page(AnalogClockLayout{});
    EXPECT_FALSE(ConfirmReading(page, seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back().caption, u"Error");
    EXPECT_TRUE(seen.back().Says(u"You must specify a background"));
  }
  // The other width of each pair is valid, so the message shows which of the two was judged bad.
  const struct {
    const char* name;
    std::int32_t hourWidth, minuteWidth;
    const char16_t* message;
  } widths[] = {
      {"hour width 0", 0, 2, u"Invalid hour hand width"},
      {"negative minute width", 3, -1, u"Invalid minute hand width"},
  };
  for (const auto& c : widths) {
    SCOPED_TRACE(c.name);
    // ConfirmReading appends to seen, so it is emptied before each case for the count of one to
    // hold.
    seen.clear();
    AnalogClockLayout layout;
    layout.hourHandWidth = c.hourWidth;
    layout.minuteHandWidth = c.minuteWidth;
    BasicHands page(layout);
    EXPECT_FALSE(ConfirmReading(page, seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.back().Says(c.message));
  }
  {
    SCOPED_TRACE("folder without digit pictures");
    seen.clear();
    // The folder exists but is empty, so the refusal is due to the missing digit picture and not
    // to a missing folder.
    std::filesystem::create_directories(HostOf("\\Temp\\Empty"));
    HTCClockDlg page(u"\\Temp\\Empty");
    EXPECT_FALSE(ConfirmReading(page, seen));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.back().Says(u"You must specify a directory with HTC Home images"));
    EXPECT_EQ(page.folder, u"\\Temp\\Empty");
  }
}

TEST_F(ClockDialog, LayoutPagesHandBackWhatTheyAccept) {
  // The page tests only that the zero picture exists, so one tiny file is enough for a theme.
  WriteSolidBitmap("\\Temp\\Theme2\\HH_HOME_0.png", 4, 4, RGB(1, 2, 3));
  HTCClockDlg digits(u"\\Temp\\Theme2");
  EXPECT_TRUE(ConfirmReading(digits, seen));
  EXPECT_EQ(digits.folder, u"\\Temp\\Theme2");

  AnalogClockLayout layout;
  // The second coordinates start as 9 and 11 so that their reset to 0 on OK can be seen; the first
  // ones make the trip through the text rows and return as 4 and 6.
  layout.hourPivotX = 4;
  layout.hourPivotY = 9;
  layout.minutePivotX = 6;
  layout.minutePivotY = 11;
  ImageHands hands(layout);
  EXPECT_TRUE(ConfirmReading(hands, seen));
  EXPECT_EQ(hands.layout.hourPivotX, 4);
  EXPECT_EQ(hands.layout.minutePivotX, 6);
  EXPECT_EQ(hands.layout.hourPivotY, 0);  // the page edits one pivot coordinate
  EXPECT_EQ(hands.layout.minutePivotY, 0);

  AnalogClockLayout basic;
  basic.hourHandWidth = 4;
  basic.minuteHandWidth = 2;
  basic.faceRadius = -3;
  BasicHands lines(basic);
  EXPECT_TRUE(ConfirmReading(lines, seen));
  EXPECT_EQ(lines.layout.hourHandWidth, 4);
  EXPECT_EQ(lines.layout.minuteHandWidth, 2);
  EXPECT_EQ(lines.layout.faceRadius, -3);  // any radius is taken
  EXPECT_TRUE(seen.empty());
}

// Parsing skips leading blanks, takes a sign, stops at the first character that is no digit, gives
// 0 when there are no digits and holds 99999999999 at 2147483647.
TEST(ClockLayoutRules, TypedNumbersAndHandWidths) {
  const struct {
    std::u16string text;
    std::int32_t value;
  } numbers[] = {
      {u"12", 12}, {u"  7px", 7}, {u"-5", -5}, {u"+3", 3}, {u"", 0}, {u"abc", 0}, {u"-", 0}, {u"99999999999", 2147483647},
  };
  for (const auto& c : numbers) EXPECT_EQ(ParseDecimal(c.text), c.value);

  const struct {
    std::u16string hour, minute;
    std::optional<std::u16string_view> problem;
  } widths[] = {
      {u"2", u"1", std::nullopt},
      {u"0", u"1", kBadHourWidthMessage},
      {u"wide", u"1", kBadHourWidthMessage},
      {u"2", u"", kBadMinuteWidthMessage},
      {u"-2", u"-1", kBadHourWidthMessage},  // the hour is checked first
  };
  for (const auto& c : widths) EXPECT_EQ(HandWidthsProblem(c.hour, c.minute), c.problem);
}

}  // namespace
