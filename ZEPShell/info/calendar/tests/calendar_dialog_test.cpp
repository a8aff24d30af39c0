/*
 * Runs the calendar's settings dialog modally and checks what reaches the calendar on OK and on
 * Cancel. The fixture builds a calendar with known settings and browses it one month on. Run then
 * opens a dialog on it, edits the rows in a first step and posts the ending command in a second.
 * The tests compare the calendar's fields once the dialog has closed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar_fixture.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "info/calendar/calendar.h"
#include "info/calendar/calendar_dlg.h"

namespace {

using namespace calendar_tests;
using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;
using Step = std::function<void(HWND)>;

// Posting rather than sending lets the step return before the dialog handles the command from its
// message queue.
Step Command(int id) {
  return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

class CalendarDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    owner.host.now = Date(2026, 12, 17);
    calendar = std::make_unique<Calendar>();
    calendar->owner = &owner;
    calendar->firstDayOfWeek = 2;
    calendar->monthOffset = 5;
    calendar->name = u"Old";
    calendar->todayColour = 0x112233;
    calendar->weekendColour = 0x445566;
    // The two spacings differ, so a mix-up of their rows shows in the comparisons.
    calendar->verticalSpacing = 1;
    calendar->horizontalSpacing = 2;
    calendar->script = {{3, u"Beta"}};
    calendar->OnLoaded();
    // Leaves browseOffset at 1: the OK test expects it to return to 0, the Cancel test expects it
    // to stay.
    calendar->ShowNextMonth();
  }

  // Opens a dialog on the calendar, lets `edit` change its rows, then ends it with `end`.
  bool Run(const std::function<void(CalendarDlg&)>& edit, int end) {
    // Each call makes a new dialog, so no row text carries over from an earlier run on the same
    // calendar.
    CalendarDlg dialog;
    dialog.item = calendar.get();
    bool ok = false;
    // Both steps run while DoModal is still active, so the dialog they capture by reference is
    // alive throughout.
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, {[&](HWND) { edit(dialog); }, Command(end)});
    // Checked apart from the result: a run reported as abandoned fails the test even if it returns
    // the expected value.
    EXPECT_FALSE(Abandoned());
    return ok;
  }

  // Declared before the calendar so that it is destroyed after it; the calendar holds a pointer to
  // it.
  TestOwner owner;
  std::unique_ptr<Calendar> calendar;
};

TEST_F(CalendarDialog, WeekdaysAreTheDevicesNamesInWeekOrder) {
  // The weekday names need neither an open dialog nor a calendar behind it.
  const CalendarDlg dialog;
  std::vector<std::u16string> names;
  for (int i = 0; i < 7; ++i) names.push_back(dialog.GetOptionText(kCalFirstDay, i));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday",
                                                u"Friday", u"Saturday"}));
  // One past the last weekday gives an empty text.
  EXPECT_EQ(dialog.GetOptionText(kCalFirstDay, 7), u"");
}

TEST_F(CalendarDialog, RowsShowTheCalendar) {
  // Filled while the dialog is open and compared after it has closed.
  std::vector<std::u16string> shown;
  Run(
      [&](CalendarDlg& dialog) {
        for (const int row : {kCalOffset, kCalName, kCalHorizontalSpacing, kCalVerticalSpacing})
          shown.push_back(dialog.GetText(row));
        // Goes from the chosen index to its text, so index 2 has to read as Tuesday.
        shown.push_back(dialog.GetOptionText(kCalFirstDay, dialog.GetChoiceIndex(kCalFirstDay)));
      },
      kCancelCommand);
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"5", u"Old", u"2", u"1", u"Tuesday"}));
}

TEST_F(CalendarDialog, OkStoresEveryRowEndsBrowsingAndRebuilds) {
  // Without this the later check for the current month could pass though nothing had changed.
  ASSERT_FALSE(calendar->ShowsCurrentMonth());
  const bool ok = Run(
      [&](CalendarDlg& dialog) {
        dialog.SetChoiceIndex(kCalFirstDay, 1);
        dialog.SetCheck(kCalShowMonth, false);
        dialog.SetCheck(kCalShowYear, true);
        dialog.SetText(kCalOffset, u"0");
        dialog.SetText(kCalName, u"Trip");
        dialog.SetCheck(kCalGridlines, true);
        // No such file exists: the path must be stored as typed, while no background gets loaded.
        dialog.SetText(kCalBackground, u"\\Theme\\missing.bmp");
        dialog.SetText(kCalHorizontalSpacing, u"7");
        dialog.SetText(kCalVerticalSpacing, u"-3");
      },
      kDoneCommand);
  EXPECT_TRUE(ok);
  EXPECT_EQ(calendar->firstDayOfWeek, 1);
  EXPECT_FALSE(calendar->showMonthTitle);
  EXPECT_TRUE(calendar->showYear);
  EXPECT_EQ(calendar->monthOffset, 0);
  EXPECT_EQ(calendar->name, u"Trip");
  EXPECT_TRUE(calendar->showGridlines);
  EXPECT_EQ(calendar->backgroundPath, u"\\Theme\\missing.bmp");
  EXPECT_EQ(calendar->horizontalSpacing, 7);
  EXPECT_EQ(calendar->verticalSpacing, -3);
  // The pickers and the script editor were not used: their copies go back unchanged.
  EXPECT_EQ(calendar->todayColour, 0x112233);
  EXPECT_EQ(calendar->weekendColour, 0x445566);
  EXPECT_EQ(calendar->script, (Script{{3, u"Beta"}}));
  // Browsing ended and the calendar was built again: this month, Monday first, the year as title.
  EXPECT_EQ(calendar->browseOffset, 0);
  EXPECT_TRUE(calendar->ShowsCurrentMonth());
  EXPECT_EQ(calendar->shownDate.wMonth, 12);
  // With the month unticked and the year ticked, the year alone is left of the title.
  EXPECT_EQ(calendar->title, u"2026");
  EXPECT_EQ(calendar->grid[CellIndex(1, 0)], 1);  // Tuesday the 1st
  EXPECT_FALSE(calendar->Background().IsLoaded());
}

TEST_F(CalendarDialog, NumbersThatAreNotNumbersBecomeZero) {
  // Text without a number stores 0, a leading sign is accepted, and a number beyond the int32
  // range is held at its nearer end. The lowest value is written as a subtraction because
  // 2147483648 does not fit an int.
  const struct {
    const char16_t* offset;
    const char16_t* spacing;
    std::int32_t offsetStored, spacingStored;
  } cases[] = {
      {u"next", u"wide", 0, 0},
      {u"", u"-", 0, 0},
      {u"-14", u"+6", -14, 6},
      {u"99999999999", u"-99999999999", 2147483647, -2147483647 - 1},
  };
  // The cases share one calendar, so each dialog opens on the numbers the case before it stored.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.offset, c.offset + std::char_traits<char16_t>::length(c.offset)));
    EXPECT_TRUE(Run(
        [&](CalendarDlg& dialog) {
          dialog.SetText(kCalOffset, c.offset);
          dialog.SetText(kCalHorizontalSpacing, c.spacing);
        },
        kDoneCommand));
    EXPECT_EQ(calendar->monthOffset, c.offsetStored);
    EXPECT_EQ(calendar->horizontalSpacing, c.spacingStored);
    // Even the most negative spacing must not leave the item with a negative width.
    EXPECT_GE(calendar->rect.right - calendar->rect.left, 0);
  }
}

TEST_F(CalendarDialog, OkWithoutAWeekdayChosenStoresSunday) {
  // Index -1 stands for no choice in the list; it must not reach the calendar as a weekday.
  EXPECT_TRUE(Run([](CalendarDlg& dialog) { dialog.SetChoiceIndex(kCalFirstDay, -1); }, kDoneCommand));
  EXPECT_EQ(calendar->firstDayOfWeek, 0);
}

TEST_F(CalendarDialog, CancelChangesNothing) {
  // A copy, so that it still holds the browsed month if the dialog alters the calendar.
  const SYSTEMTIME shownBefore = calendar->shownDate;
  const bool ok = Run(
      [&](CalendarDlg& dialog) {
        dialog.SetChoiceIndex(kCalFirstDay, 5);
        dialog.SetText(kCalOffset, u"-9");
        dialog.SetText(kCalName, u"Changed");
        dialog.SetCheck(kCalShowMonth, false);
      },
      kCancelCommand);
  EXPECT_FALSE(ok);
  EXPECT_EQ(calendar->firstDayOfWeek, 2);
  EXPECT_EQ(calendar->monthOffset, 5);
  EXPECT_EQ(calendar->name, u"Old");
  EXPECT_TRUE(calendar->showMonthTitle);
  // Cancel keeps the browsing position too, not just the stored settings.
  EXPECT_EQ(calendar->browseOffset, 1);
  EXPECT_EQ(calendar->shownDate.wMonth, shownBefore.wMonth);
  EXPECT_EQ(calendar->shownDate.wYear, shownBefore.wYear);
}

}  // namespace
