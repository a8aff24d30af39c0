/*
 * Drives the command editor dialog with window messages and checks which widgets it shows and
 * which step it hands back. Run loads a command id and argument into the fixture's dialog, opens
 * it modally, and lets RunSteps apply the listed steps in turn; the last one presses Done or
 * Cancel. Look steps copy widget contents into locals while the windows exist, and the
 * expectations are checked after the dialog has closed. The same dialog object is reused within a
 * test, so Run sets both id and argument afresh each time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <commctrl.h>

#include "engine/items/item_type.h"
#include "engine/scripts/editor/script_cmd.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;
using Step = std::function<void(HWND)>;

// This is the text in the combo box's own field, which may be a typed name that matches no entry;
// SelectedText reports the selected entry instead.
std::u16string ComboText(HWND dialog, int id) { return CDialogWnd::GetItemText(GetDlgItem(dialog, id)); }

// The text of the combo box's selected entry; empty when none is selected.
std::u16string SelectedText(HWND dialog, int id) {
  const HWND combo = GetDlgItem(dialog, id);
  const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
  if (index < 0) return {};
  // CB_GETLBTEXT takes no buffer size, so the buffer must be longer than the longest entry a test
  // adds.
  char16_t text[300] = {};
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

// Entries come back in display order, which lets tests check sorting as well as content.
StringList Entries(HWND dialog, int id) {
  const HWND combo = GetDlgItem(dialog, id);
  StringList entries;
  const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char16_t text[300] = {};
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

// IsWindowVisible also requires the parent windows to be visible, so this is meaningful only while
// the dialog is open.
bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)); }

// Picks the entry of that text and tells the dialog, as a tap in the open list does.
Step Choose(int id, std::u16string text) {
  // The id and text are captured by value because the step runs later, when Choose has long
  // returned.
  return [id, text](HWND dialog) {
    const HWND combo = GetDlgItem(dialog, id);
    // Starting at -1 searches the whole list. The match covers the full text but ignores case; a
    // text that isn't there gives -1, and setting that clears the selection.
    const LRESULT index = SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    // CB_SETCURSEL sends no notification to the parent, so without the message posted next the
    // dialog would not learn of the change.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  };
}

Step Press(int id) {
  // Posting instead of sending lets the step return before the dialog handles the click, which may
  // close it.
  return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
}

// Returns its argument unchanged; it marks a step that reads the dialog without acting on it.
Step Look(const std::function<void(HWND)>& look) { return look; }

class ScriptCmdTest : public ::testing::Test {
 protected:
  // The lists a host would fill are set by hand, so expected entries don't depend on a theme or
  // page on disk.
  ScriptCmdTest() : dialog(nullptr) {
    dialog.pageNames = {u"Home", u"A", u"B", u"C"};
    dialog.dockNames = {u"Bar"};
    dialog.gridNames = {u"Apps"};
    dialog.imageNames = {u"Photo"};
    dialog.items = {{u"Clock: 12:00", u"\\T\\Page_Home\\0.item"}, {u"Button: Go", u"\\T\\Pinned\\3.item"}};
  }

  bool Run(std::int32_t id, std::u16string argument, std::vector<Step> steps) {
    dialog.commandId = id;
    dialog.argument = std::move(argument);
    bool ok = false;
    // DoModal blocks until a step closes the dialog, so the step list has to end with Done or
    // Cancel.
    RunSteps([&] { ok = dialog.DoModal(nullptr); }, std::move(steps));
    EXPECT_FALSE(Abandoned());
    return ok;
  }

  ScriptCmd dialog;
};

const Step kDone = Press(foundation::dialogs::kDoneCommand);
const Step kCancel = Press(foundation::dialogs::kCancelCommand);

TEST_F(ScriptCmdTest, ANewStepStartsOnDoNothingAndDoneGivesItUnchanged) {
  std::u16string chosen;
  // Starts at the value the test rejects, so a look that never ran would fail the test.
  bool anyParameterShown = true;
  EXPECT_TRUE(Run(0, u"", {Look([&](HWND w) {
                             chosen = SelectedText(w, kScriptCmdCommandList);
                             anyParameterShown = Shown(w, kScriptCmdNameList) || Shown(w, kScriptCmdText) ||
                                                 Shown(w, kScriptCmdPageList) || Shown(w, kScriptCmdAnimationList);
                           }),
                           kDone}));
  // The leading space sorts before letters and puts this entry at the top of the sorted list.
  EXPECT_EQ(chosen, u" Do nothing");
  EXPECT_FALSE(anyParameterShown);
  EXPECT_EQ(dialog.commandId, 0);
  EXPECT_EQ(dialog.argument, u"");
}

TEST_F(ScriptCmdTest, TheCommandsOfferedFollowTheItemType) {
  struct Case {
    std::int32_t type;
    bool calendarOpen;
    bool agendaOpen;
  };
  // Type -1 and kClock both get the common 52 commands. kCalendar and kCalendarText each add one
  // of their own, giving 53.
  for (const Case c : {Case{-1, false, false}, Case{kCalendar, true, false}, Case{kCalendarText, false, true},
                       Case{kClock, false, false}}) {
    dialog.itemType = c.type;
    StringList commands;
    Run(0, u"", {Look([&](HWND w) { commands = Entries(w, kScriptCmdCommandList); }), kCancel});
    const auto has = [&](std::u16string_view name) {
      return std::find(commands.begin(), commands.end(), name) != commands.end();
    };
    EXPECT_EQ(has(u"Calendar - Open tapped date in agenda"), c.calendarOpen) << c.type;
    EXPECT_EQ(has(u"Agenda - Open tapped item in calendar"), c.agendaOpen) << c.type;
    // The two flags count as 0 or 1 in the sum.
    EXPECT_EQ(commands.size(), 52u + c.calendarOpen + c.agendaOpen) << c.type;
    // The comparison ignores case, so a command name added with different capitals must still land
    // in its alphabetical place.
    EXPECT_TRUE(std::is_sorted(commands.begin(), commands.end(), [](const auto& a, const auto& b) {
      return _wcsicmp(a.c_str(), b.c_str()) < 0;
    })) << c.type;
  }
}

TEST_F(ScriptCmdTest, APageStepShowsItsPageAndAnimationAndWritesThemBack) {
  std::u16string name, animation, label;
  StringList offered;
  EXPECT_TRUE(Run(1, u"Home,5", {Look([&](HWND w) {
                                   name = ComboText(w, kScriptCmdNameList);
                                   animation = SelectedText(w, kScriptCmdAnimationList);
                                   label = CDialogWnd::GetItemText(GetDlgItem(w, kScriptCmdLabel));
                                   offered = Entries(w, kScriptCmdNameList);
                                 }),
                                 kDone}));
  EXPECT_EQ(name, u"Home");
  EXPECT_EQ(animation, u"Slide down");
  EXPECT_EQ(label, u"Name of Page:");
  // The fixture supplies Home first; the combo box shows the names sorted.
  EXPECT_EQ(offered, (StringList{u"A", u"B", u"C", u"Home"}));
  EXPECT_EQ(dialog.commandId, 1);
  EXPECT_EQ(dialog.argument, u"Home,5");
}

TEST_F(ScriptCmdTest, DockStepsShowEffectAndSpeedWithFadeTurnedRound) {
  struct Case {
    std::u16string argument;
    std::u16string effect;
    std::u16string speed;
  };
  // The number 5 reads as Slow for fade and as Fast for a slide. "Bar,4" has no speed part, so the
  // speed list stays unselected.
  for (const Case& c : {Case{u"Bar,6,5", u"Fade", u"Slow"}, Case{u"Bar,2,5", u"Slide to left", u"Fast"},
                        Case{u"Bar,4", u"Slide up", u""}}) {
    std::u16string effect, speed;
    Run(5, c.argument, {Look([&](HWND w) {
                          effect = SelectedText(w, kScriptCmdEffectList);
                          speed = SelectedText(w, kScriptCmdSpeedList);
                        }),
                        kCancel});
    EXPECT_EQ(effect, c.effect) << std::string(c.argument.begin(), c.argument.end());
    EXPECT_EQ(speed, c.speed) << std::string(c.argument.begin(), c.argument.end());
  }
  // Choosing Fast under fade must write 30, the largest of the three speeds, where a slide would
  // write 5.
  EXPECT_TRUE(Run(6, u"Bar,6,5", {Choose(kScriptCmdSpeedList, u"Fast"), kDone}));
  EXPECT_EQ(dialog.argument, u"Bar,6,30");
}

TEST_F(ScriptCmdTest, SwitchingCommandsShowsTheirWidgetsAndLabels) {
  std::u16string imageLabel, pageLabel;
  bool imageShown = false, imageShownAfter = true, animationsShown = false;
  // One label control serves both the image list and the animation list, so switching commands has
  // to change its text as well as swap the lists. The flags start opposite to what is expected, so
  // a skipped look is noticed.
  EXPECT_TRUE(Run(35, u"Apps,Photo", {Look([&](HWND w) {
                                        imageLabel = CDialogWnd::GetItemText(GetDlgItem(w, kScriptCmdAnimationLabel));
                                        imageShown = Shown(w, kScriptCmdImageList);
                                      }),
                                      Choose(kScriptCmdCommandList, u"ZEP - Switch to page"), Look([&](HWND w) {
                                        pageLabel = CDialogWnd::GetItemText(GetDlgItem(w, kScriptCmdAnimationLabel));
                                        imageShownAfter = Shown(w, kScriptCmdImageList);
                                        animationsShown = Shown(w, kScriptCmdAnimationList);
                                      }),
                                      kDone}));
  EXPECT_EQ(imageLabel, u"Name of Image:");
  EXPECT_TRUE(imageShown);
  EXPECT_EQ(pageLabel, u"Animation:");
  EXPECT_FALSE(imageShownAfter);
  EXPECT_TRUE(animationsShown);
  // The name list is emptied for the page names; the page step keeps slide left.
  EXPECT_EQ(dialog.commandId, 1);
  // The empty part before the comma is the cleared name, and 0 is the animation.
  EXPECT_EQ(dialog.argument, u",0");
}

TEST_F(ScriptCmdTest, PrevShowsTheNamedPagesThatExistThenTheOthersAndMovesKeepChecks) {
  std::vector<PageRow> rows;
  EXPECT_TRUE(Run(2, u"B|X|A", {Look([&](HWND w) { rows = ReadChecklist(GetDlgItem(w, kScriptCmdPageList)); }),
                                kDone}));
  EXPECT_EQ(rows, (std::vector<PageRow>{{u"B", true}, {u"A", true}, {u"Home", false}, {u"C", false}}));
  // Pressing Done with no change still rewrites the argument from the rows, so the missing page X
  // disappears from the step.
  EXPECT_EQ(dialog.argument, u"B|A");

  const auto select = [](int row) {
    return [row](HWND w) {
      LVITEM state{};
      // The mask limits the change to selection and focus; the check mark is also kept in the item
      // state and must not be touched.
      state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
      state.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessage(GetDlgItem(w, kScriptCmdPageList), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                  reinterpret_cast<LPARAM>(&state));
    };
  };
  // The rows start as B, A, Home, C. Row 1 is A, and the first move up gives A, B, Home, C; the
  // second finds A at the top and does nothing. Row 3 is C, already last, so moving it down
  // changes nothing either. The checks travel with their rows, which gives "A|B".
  EXPECT_TRUE(Run(3, u"B|A", {select(1), Press(kScriptCmdMoveUp), Press(kScriptCmdMoveUp), select(3),
                              Press(kScriptCmdMoveDown), kDone}));
  EXPECT_EQ(dialog.argument, u"A|B");
}

TEST_F(ScriptCmdTest, AStepThisItemIsNotOfferedStaysAsItWas) {
  std::u16string chosen = u"x";
  // Command 45 isn't in this item's list, so no entry is selected. Done must then leave both id
  // and argument alone rather than fall back to some other command.
  EXPECT_TRUE(Run(45, u"kept", {Look([&](HWND w) { chosen = SelectedText(w, kScriptCmdCommandList); }), kDone}));
  EXPECT_EQ(chosen, u"");
  EXPECT_EQ(dialog.commandId, 45);
  EXPECT_EQ(dialog.argument, u"kept");
}

TEST_F(ScriptCmdTest, ChangingToACommandWithoutParameterKeepsTheOldArgument) {
  // Quit takes no parameter, so the program path from the earlier command stays in the argument
  // although the id changes.
  EXPECT_TRUE(Run(15, u"\\Windows\\a.exe", {Choose(kScriptCmdCommandList, u"ZEP - Quit"), kDone}));
  EXPECT_EQ(dialog.commandId, 24);
  EXPECT_EQ(dialog.argument, u"\\Windows\\a.exe");
}

TEST_F(ScriptCmdTest, ReloadItemSelectsByKeyAndKeepsAKeyWhoseItemIsGone) {
  std::u16string chosen;
  // The stored key selects the entry by its shown text, and choosing another entry writes that
  // entry's key, not the text.
  EXPECT_TRUE(Run(34, u"\\T\\Pinned\\3.item", {Look([&](HWND w) { chosen = SelectedText(w, kScriptCmdNameList); }),
                                                Choose(kScriptCmdNameList, u"Clock: 12:00"), kDone}));
  EXPECT_EQ(chosen, u"Button: Go");
  EXPECT_EQ(dialog.argument, u"\\T\\Page_Home\\0.item");
  // Reset so that the empty result below has to come from the second run.
  chosen = u"x";
  EXPECT_TRUE(Run(34, u"\\T\\Page_Home\\9.item",
                  {Look([&](HWND w) { chosen = SelectedText(w, kScriptCmdNameList); }), kDone}));
  EXPECT_EQ(chosen, u"");
  EXPECT_EQ(dialog.argument, u"\\T\\Page_Home\\9.item");
}

TEST_F(ScriptCmdTest, CancelLeavesTheStep) {
  // The new choice lives in the widgets alone until Done, so Cancel leaves the id and argument as
  // Run set them.
  EXPECT_FALSE(Run(1, u"Home,5", {Choose(kScriptCmdCommandList, u"ZEP - Quit"), kCancel}));
  EXPECT_EQ(dialog.commandId, 1);
  EXPECT_EQ(dialog.argument, u"Home,5");
}

}  // namespace
