/*
 * Runs the agenda's main dialog and its pages in their own modal loops and checks what OK and
 * Cancel leave behind. Each test hands RunDialog an edit and an ending command; RunDialog plays
 * them as steps while DoModal runs and collects the message boxes that come up. The main dialog
 * takes its copies from the fixture's agenda, while the pages work on the fixture's separate
 * settings, so a page test does not change the agenda.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "agenda_fixture.h"
#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "info/agenda/calendar_prop.h"
#include "info/agenda/calendar_scroll.h"
#include "info/agenda/calendar_size.h"
#include "info/agenda/calendar_task.h"
#include "info/agenda/calendar_text_dlg.h"

// The browse pickers as this test program has them: these tests never browse.
bool BrowseForFolder(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFavorite(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForRegistryValue(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFile(const BrowseRequest&) { return false; }

namespace {

using namespace agenda_tests;
using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using Step = std::function<void(HWND)>;

Step Command(int id) {
  // Posted, not sent: the step returns before the dialog handles the command, so a message box
  // that the command opens does not hold up the step.
  return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), 0); };
}

// Runs the dialog, lets `edit` change its rows and ends it with `end`; a message box that comes up
// instead of the dialog closing is read, and the dialog that stayed open is cancelled.
template <class Dialog>
bool RunDialog(Dialog& dialog, const std::function<void()>& edit, int end, std::vector<SeenBox>& seen) {
  bool ok = false;
  const std::vector<Step> steps = {
      [&](HWND) { edit(); },
      Command(end),
      [&](HWND front) {
        // A front window other than the dialog is the box of a refused OK; its contents go into
        // `seen`.
        if (front != dialog.GetHwnd()) ReadBox(seen)(front);
      },
      [&](HWND front) {
        // The dialog in front again means that it refused to close. Cancelling it ends DoModal
        // with false, so a refused OK and a cancelled dialog both make RunDialog return false.
        if (front == dialog.GetHwnd()) Command(kCancelCommand)(front);
      },
  };
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, steps);
  EXPECT_FALSE(Abandoned());
  return ok;
}

class AgendaDialog : public AgendaTest {
 protected:
  // The base SetUp creates the agenda, so it has to come first. The settings are copied last and
  // hold the fixture's values, such as a fixed height of 200 and the default of 3 days.
  void SetUp() override {
    AgendaTest::SetUp();
    agenda->name = u"Old";
    agenda->script = {{3, u"Beta"}};
    settings = AgendaSettings::Of(*agenda);
  }

  AgendaSettings settings;
  std::vector<SeenBox> seen;
};

TEST_F(AgendaDialog, MainDialogShowsNameAndHoldMenuAndOkWritesEverything) {
  CalendarTextDlg dialog;
  dialog.item = agenda.get();
  std::u16string shownName;
  EXPECT_TRUE(RunDialog(
      dialog,
      [&] {
        // The edit runs once the rows are filled, so this reads what the user would see. Setting
        // the dialog's settings and script directly stands for what the pages and the script
        // editor would have written into them.
        shownName = dialog.GetText(kAgendaNameRow);
        dialog.SetText(kAgendaNameRow, u"Work");
        dialog.SetCheck(kAgendaHoldMenuRow, true);
        dialog.settings.dayCount = 7;
        dialog.settings.showTasks = true;
        dialog.settings.appointmentStyle = 4;
        dialog.script = {{5, u"New"}};
      },
      kDoneCommand, seen));
  EXPECT_EQ(shownName, u"Old");
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(agenda->name, u"Work");
  EXPECT_TRUE(agenda->holdDateMenu);
  EXPECT_EQ(agenda->dayCount, 7);
  EXPECT_TRUE(agenda->showTasks);
  EXPECT_EQ(agenda->appointmentStyle, 4);
  EXPECT_EQ(agenda->script, (Script{{5, u"New"}}));
}

TEST_F(AgendaDialog, CancelOnTheMainDialogDiscardsEveryChange) {
  CalendarTextDlg dialog;
  dialog.item = agenda.get();
  EXPECT_FALSE(RunDialog(
      dialog,
      [&] {
        dialog.SetText(kAgendaNameRow, u"Work");
        dialog.settings.dayCount = 9;
        dialog.script = {{5, u"New"}};
      },
      kCancelCommand, seen));
  EXPECT_EQ(agenda->name, u"Old");
  // 3 is the agenda's default; the 9 went only into the dialog's copy.
  EXPECT_EQ(agenda->dayCount, 3);
  EXPECT_EQ(agenda->script, (Script{{3, u"Beta"}}));
}

TEST_F(AgendaDialog, ShowingNeitherAppointmentsNorTasksKeepsTheDialogOpen) {
  CalendarTextDlg dialog;
  dialog.item = agenda.get();
  // False comes from the cancel that RunDialog sends after the refusal, which is why the agenda
  // must still show its appointments below.
  EXPECT_FALSE(RunDialog(
      dialog,
      [&] {
        dialog.settings.showAppointments = false;
        dialog.settings.showTasks = false;
      },
      kDoneCommand, seen));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must show either appointments or tasks."));
  EXPECT_TRUE(agenda->showAppointments);
}

TEST_F(AgendaDialog, SizePageRefusesNoSizeUnlessItResizesItself) {
  // Every case starts from a stored width of 120, so 120 afterwards means that nothing was
  // written. The height row keeps the fixture's 200, which leaves the width to decide: 0 and the
  // unreadable "wide" are refused, but with auto size on, 0 is accepted and stored.
  const struct {
    bool autoSize;
    const char16_t* width;
    bool accepted;
    std::int32_t storedWidth;
  } cases[] = {
      {false, u"0", false, 120},
      {false, u"wide", false, 120},
      {true, u"0", true, 0},
      {false, u"300", true, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accepted);
    settings.fixedWidth = 120;
    seen.clear();
    CalendarSize page(&settings);
    EXPECT_EQ(RunDialog(
                  page,
                  [&] {
                    page.SetCheck(kSizeAutoRow, c.autoSize);
                    page.SetText(kSizeWidthRow, c.width);
                  },
                  kDoneCommand, seen),
              c.accepted);
    EXPECT_EQ(settings.fixedWidth, c.storedWidth);
    EXPECT_EQ(seen.size(), c.accepted ? 0u : 1u);
    if (!c.accepted && !seen.empty()) {
      EXPECT_EQ(seen[0].caption, u"Error");
      EXPECT_TRUE(seen[0].Says(u"Invalid dimensions specified"));
    }
  }
}

TEST_F(AgendaDialog, PagesShowTheSettingsAndCancelLeavesThem) {
  settings.dayCount = 5;
  settings.titleStyle = 4;
  settings.boxDoesNotComplete = false;
  CalendarProp prop(&settings);
  std::u16string days;
  int titleStyle = -1;
  EXPECT_FALSE(RunDialog(
      prop,
      [&] {
        days = prop.GetText(kPropDaysRow);
        titleStyle = prop.GetChoiceIndex(kPropTitleStyleRow);
        prop.SetText(kPropDaysRow, u"12");
      },
      kCancelCommand, seen));
  EXPECT_EQ(days, u"5");
  EXPECT_EQ(titleStyle, 4);
  EXPECT_EQ(settings.dayCount, 5);
  // The labels count from one and the options from zero, so index 5 reads "Layout 6".
  EXPECT_EQ(prop.GetOptionText(kPropStyleRow, 5), u"Layout 6");

  // Text that is no number is stored as 0 days and accepted without a message, unlike on the size
  // page.
  EXPECT_TRUE(RunDialog(prop, [&] { prop.SetText(kPropDaysRow, u"twelve"); }, kDoneCommand, seen));
  EXPECT_EQ(settings.dayCount, 0);

  CalendarTask tasks(&settings);
  // The row says the opposite of the setting: clearing "completes" sets boxDoesNotComplete.
  EXPECT_TRUE(RunDialog(tasks, [&] { tasks.SetCheck(kTaskBoxCompletesRow, false); }, kDoneCommand, seen));
  EXPECT_TRUE(settings.boxDoesNotComplete);

  CalendarScroll scroll(&settings);
  EXPECT_TRUE(RunDialog(
      scroll,
      [&] {
        scroll.SetText(kScrollDownRow, u"\\Theme\\down.png");
        scroll.SetCheck(kScrollRightRow, false);
      },
      kDoneCommand, seen));
  EXPECT_EQ(settings.imagePaths[kDownArrow], u"\\Theme\\down.png");
  EXPECT_FALSE(settings.scrollBarRight);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
