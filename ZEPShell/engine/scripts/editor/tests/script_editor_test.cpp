/*
 * Runs the script editor on one event's section of a script and checks the list, the button states
 * and the merged result. Edit opens a fresh editor for the named event and feeds it steps; changes
 * reach the caller's script on Done and are dropped on Cancel. Add, Edit and Delete open a second
 * window above the editor, and the steps that follow then act on that window until it closes. Step
 * lists must therefore follow the real order in which the windows open and close.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scripts/editor/script_cmd.h"
#include "engine/scripts/editor/script_editor.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;
using Step = std::function<void(HWND)>;

ScriptEntry StepOf(std::int32_t id, std::u16string argument = u"") { return {id, std::move(argument)}; }
// A label is an ordinary entry with the id kScriptLabel and the event name as its argument. The
// entries after it, up to the next label, form that event's section.
ScriptEntry Label(std::u16string name) { return {kScriptLabel, std::move(name)}; }

Step Press(int id) {
  // Posted, because a click may open a nested modal window; a sent message would not return until
  // that window closed, and the next step could not run.
  return [id](HWND dialog) { PostMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
}
const Step kDone = Press(foundation::dialogs::kDoneCommand);
const Step kCancel = Press(foundation::dialogs::kCancelCommand);

// Selects a step as a tap on it does.
Step Select(int index) {
  return [index](HWND dialog) {
    const HWND list = GetDlgItem(dialog, kScriptEditorSteps);
    // LB_SETCURSEL doesn't notify the parent. The posted LBN_SELCHANGE is what makes the dialog
    // update its buttons.
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(kScriptEditorSteps, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  };
}

StringList Steps(HWND dialog) {
  const HWND list = GetDlgItem(dialog, kScriptEditorSteps);
  StringList names;
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is given no buffer size, so step names must fit in this array.
    char16_t text[300] = {};
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    names.emplace_back(text);
  }
  return names;
}

// Which of Edit, Delete, Move Up, Move Down are enabled, as "EDUN" with '-' for a disabled one.
std::string Buttons(HWND dialog) {
  std::string state;
  const std::pair<int, char> buttons[] = {
      {kScriptEditorEdit, 'E'}, {kScriptEditorDelete, 'D'}, {kScriptEditorMoveUp, 'U'}, {kScriptEditorMoveDown, 'N'}};
  // The order of the pairs fixes the letter positions that the expected strings rely on.
  for (const auto& [id, letter] : buttons) state += IsWindowEnabled(GetDlgItem(dialog, id)) ? letter : '-';
  return state;
}

int Selection(HWND dialog) {
  // Gives -1 when no step is selected.
  return static_cast<int>(SendMessage(GetDlgItem(dialog, kScriptEditorSteps), LB_GETCURSEL, 0, 0));
}

bool Edit(Script& script, std::u16string event, std::vector<Step> steps) {
  ScriptEditor editor(nullptr);
  bool ok = false;
  // The result goes into ok because RunSteps takes the modal call as a callback and runs the steps
  // while that call is open.
  RunSteps([&] { ok = ScriptEditor::Edit(editor, nullptr, script, std::move(event)); }, std::move(steps));
  EXPECT_FALSE(Abandoned());
  return ok;
}

// The entry before the first label belongs to the tap section, opened with an empty event name.
// OnHold has three steps, enough for a first, a middle and a last, and OnShow follows it to show
// that later sections stay put.
const Script kScript = {StepOf(1, u"Home,0"), Label(u"OnHold"), StepOf(24), StepOf(26), StepOf(30),
                        Label(u"OnShow"), StepOf(8)};

TEST(ScriptEditorTest, ListsTheSectionsStepsAndEnablesButtonsBySelection) {
  Script script = kScript;
  StringList names;
  std::vector<std::string> states;
  std::vector<int> selections;
  const auto look = [&](HWND w) {
    states.push_back(Buttons(w));
    selections.push_back(Selection(w));
  };
  // With nothing selected the buttons are off. The first step can't move up and the last can't
  // move down. The selection follows a moved step: from index 2, two moves up give 1 and then 0,
  // and the buttons change with it.
  EXPECT_FALSE(Edit(script, u"OnHold",
                    {[&](HWND w) {
                       names = Steps(w);
                       look(w);
                     },
                     Select(0), look, Select(1), look, Select(2), look, Press(kScriptEditorMoveUp), look,
                     Press(kScriptEditorMoveUp), look, kCancel}));
  EXPECT_EQ(names, (StringList{u"ZEP - Quit", u"ZEP - Update Weather", u"ZEP - Refresh screen"}));
  EXPECT_EQ(states, (std::vector<std::string>{"----", "ED-N", "EDUN", "EDU-", "EDUN", "ED-N"}));
  EXPECT_EQ(selections, (std::vector<int>{-1, 0, 1, 2, 1, 0}));
  // Two moves were made before Cancel, yet the script is as it was.
  EXPECT_EQ(script, kScript);
}

TEST(ScriptEditorTest, MovesAreMergedIntoTheirSectionOnly) {
  Script script = kScript;
  EXPECT_TRUE(Edit(script, u"OnHold", {Select(0), Press(kScriptEditorMoveDown), kDone}));
  // Steps 24 and 26 have swapped places inside OnHold; the labels and the neighbouring sections
  // are unchanged.
  EXPECT_EQ(script, (Script{StepOf(1, u"Home,0"), Label(u"OnHold"), StepOf(26), StepOf(24), StepOf(30),
                            Label(u"OnShow"), StepOf(8)}));
}

TEST(ScriptEditorTest, DeleteAsksAndOnlyYesRemovesTheStep) {
  Script script = kScript;
  std::vector<std::u16string> questions;
  const auto answer = [&](WORD button) {
    // The step receives the message box as its window, so it can note the caption and answer by
    // posting the button's id.
    return [&questions, button](HWND box) {
      char16_t caption[64] = {};
      GetWindowText(box, caption, 63);
      questions.push_back(caption);
      PostMessage(box, WM_COMMAND, button, 0);
    };
  };
  std::string afterNo, afterYes;
  StringList left;
  EXPECT_TRUE(Edit(script, u"", {Select(0), Press(kScriptEditorDelete), answer(IDNO),
                                 [&](HWND w) { afterNo = Buttons(w) + std::to_string(Steps(w).size()); },
                                 Press(kScriptEditorDelete), answer(IDYES),
                                 [&](HWND w) {
                                   afterYes = Buttons(w);
                                   left = Steps(w);
                                 },
                                 kDone}));
  EXPECT_EQ(questions, (std::vector<std::u16string>{u"Confirm Delete", u"Confirm Delete"}));
  // After No the lone step is still there and still selected: Edit and Delete are on, both moves
  // are off, and one row is left.
  EXPECT_EQ(afterNo, "ED--1");
  EXPECT_EQ(afterYes, "----");
  EXPECT_TRUE(left.empty());
  // Emptying the tap section leaves no trace, as it has no label of its own, and the script now
  // begins with OnHold.
  EXPECT_EQ(script, (Script{Label(u"OnHold"), StepOf(24), StepOf(26), StepOf(30), Label(u"OnShow"), StepOf(8)}));
}

TEST(ScriptEditorTest, AddAndEditGoThroughTheCommandEditor) {
  // There is no OnHold section yet; adding steps to it has to create the label.
  Script script = {Label(u"OnShow"), StepOf(8)};
  const auto chooseCommand = [](std::u16string name) {
    return [name](HWND w) {
      const HWND combo = GetDlgItem(w, kScriptCmdCommandList);
      const LRESULT index =
          SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
      SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      PostMessage(w, WM_COMMAND, MAKEWPARAM(kScriptCmdCommandList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    };
  };
  const auto type = [](int id, std::u16string text) {
    return [id, text](HWND w) { SetWindowText(GetDlgItem(w, id), text.c_str()); };
  };
  std::u16string editedShows;
  std::string afterEdit;
  // Each Add or Edit press opens the command editor, and the steps up to the next Done or Cancel
  // belong to it. The first step is added with one path and edited to another. The final edit, of
  // the delay, is cancelled and leaves 300 in place.
  EXPECT_TRUE(Edit(script, u"OnHold",
                   {Press(kScriptEditorAdd), chooseCommand(u"Launch a program"), type(kScriptCmdText, u"\\a.exe"),
                    kDone, Press(kScriptEditorAdd), chooseCommand(u"Timing - Delay"), type(kScriptCmdText, u"300"),
                    kDone, Select(0), Press(kScriptEditorEdit),
                    [&](HWND w) { editedShows = CDialogWnd::GetItemText(GetDlgItem(w, kScriptCmdText)); },
                    type(kScriptCmdText, u"\\b.exe"), kDone, [&](HWND w) { afterEdit = Buttons(w); },
                    Select(1), Press(kScriptEditorEdit), kCancel, kDone}));
  EXPECT_EQ(editedShows, u"\\a.exe");
  // Returning from an edit leaves no step selected, which is why the next edit needs its own
  // Select.
  EXPECT_EQ(afterEdit, "----");
  // The new section goes to the end, after OnShow, with its steps in the order they were added.
  EXPECT_EQ(script, (Script{Label(u"OnShow"), StepOf(8), Label(u"OnHold"), StepOf(15, u"\\b.exe"),
                            StepOf(25, u"300")}));
}

TEST(ScriptEditorTest, CancelAfterChangesLeavesTheScript) {
  Script script = kScript;
  // The delete is confirmed with Yes inside the editor, so Cancel has a real change to discard.
  EXPECT_FALSE(Edit(script, u"", {Select(0), Press(kScriptEditorDelete),
                                  [](HWND box) { PostMessage(box, WM_COMMAND, IDYES, 0); }, kCancel}));
  EXPECT_EQ(script, kScript);
}

}  // namespace
