/*
 * Runs real modal dialogs through RunSteps, whose steps receive a window and tap rows or send Done
 * and Cancel. Probe collects the row commands that LDialog posts, and AddEveryKind supplies a
 * common set of rows. After the dialog ends, the tests compare those commands and the stored row
 * values with what the taps should have caused. Where a tap opens an option picker or value
 * editor, the next step acts on that nested window and must close it before the steps return to
 * the list.
 */
#include "foundation/dialogs/list/list_dialog.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/no_browsing.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "kernel/device/device_settings.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ListOf;
using foundation::dialogs::testing::RowRect;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TapRow;
using Step = std::function<void(HWND)>;

// A list dialog that records the commands its rows post.
class Probe : public LDialog {
 public:
  Probe() : LDialog(u"Probe") {}
  std::vector<std::pair<int, int>> commands;  // row id, code
  int customEdits = 0;

 protected:
  // LDialog packs the row id into the low word and the code into the high word; they are split
  // here so that tests can compare pairs.
  void OnCommand(WPARAM wParam, LPARAM) override { commands.emplace_back(LOWORD(wParam), HIWORD(wParam)); }
  void EditCustomRow(int, std::u16string& value) override {
    ++customEdits;
    // Changes the string through the reference, which shows that the row's own value is handed
    // over and not a copy.
    value += u"!";
  }
};

// Rows of every kind, in this order.
void AddEveryKind(LDialog& dialog) {
  // Taps go by position and lookups by id: position 0 is id 100, position 4 is id 500, position 8
  // is id 900. Only positions 4, 5 start with a header, so the group "Pick one" begins at 600.
  dialog.AddRow(100, u"Button", kRowButton);
  dialog.AddRow(200, u"Choice", kRowChoice);
  dialog.AddOption(200, u"Red", 10);
  dialog.AddOption(200, u"Green", 20);
  dialog.AddOption(200, u"Blue", 30);
  dialog.AddRow(300, u"Text", kRowText);
  dialog.AddRow(400, u"Path", kRowPath);
  dialog.AddRow(500, u"Check", kRowCheck, u"Options");
  dialog.AddRow(600, u"Radio A", kRowRadio, u"Pick one");
  dialog.AddRow(700, u"Radio B", kRowRadio);
  dialog.AddRow(800, u"Custom", kRowCustomAction);
  dialog.AddRow(900, u"Note", kRowNote);
}

TEST(ListDialogTest, RowsAreThirtyPixelsAndFortyFiveWithAHeaderAtNinetySixDpi) {
  for (const auto& [dpi, plain, headed] : {std::tuple{"96", 30, 45}, std::tuple{"192", 60, 90}}) {
    // Set before the dialog is built, so that its measurements use this resolution.
    ce::SetDeviceSetting("screen.dpi", dpi);
    Probe dialog;
    AddEveryKind(dialog);
    int heights[3] = {};
    RunSteps([&] { dialog.DoModal(nullptr); },
             {[&](HWND w) {
                for (const int index : {0, 3, 4}) {
                  const RECT rect = RowRect(w, index);
                  // Rows 0, 3 and 4 go to slots 0, 1 and 2. The first two have no header, the
                  // third has one.
                  heights[index == 0 ? 0 : index - 2] = rect.bottom - rect.top;
                }
              },
              Command(kCancelCommand)});
    EXPECT_EQ(heights[0], plain) << dpi;
    EXPECT_EQ(heights[1], plain) << dpi;
    EXPECT_EQ(heights[2], headed) << dpi;
  }
  // The setting outlives this test, so the loop's last value is stated again for the tests that
  // follow.
  ce::SetDeviceSetting("screen.dpi", "192");
}

// One run taps rows of several kinds, so that the recorded commands show both what posts and what
// stays silent.
TEST(ListDialogTest, TapsToggleChecksAndRadiosAndPostTheirCommands) {
  Probe dialog;
  AddEveryKind(dialog);
  dialog.EnableRow(100, false);
  bool ok = false;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {[](HWND w) {
              TapRow(0)(w);  // disabled button: nothing
              TapRow(4)(w);  // check box on
              TapRow(5)(w);  // radio A
              TapRow(6)(w);  // radio B clears A
              TapRow(7)(w);  // custom action: edited, no command
              TapRow(8)(w);  // note: nothing
            },
            Command(kDoneCommand)});
  EXPECT_TRUE(ok);
  // Three commands from six taps, in tap order. The disabled button, the custom action and the
  // note add none, and clearing radio A posts nothing of its own.
  const std::vector<std::pair<int, int>> expected{{500, 0}, {600, 0}, {700, 0}};
  EXPECT_EQ(dialog.commands, expected);
  EXPECT_TRUE(dialog.GetCheck(500));
  EXPECT_FALSE(dialog.GetCheck(600));
  EXPECT_TRUE(dialog.GetCheck(700));
  EXPECT_EQ(dialog.GetCheckedRadio(u"Pick one"), 700);
  EXPECT_EQ(dialog.customEdits, 1);
  // The custom row began with an empty string and was edited once.
  EXPECT_EQ(dialog.GetText(800), u"!");
}

TEST(ListDialogTest, CloseOnPickEndsWithOkAfterToggling) {
  Probe dialog;
  dialog.AddRow(100, u"Check", kRowCheck);
  dialog.closeOnPick = true;
  bool ok = false;
  // There is no Done step: the tap itself has to end the dialog, and with OK, for DoModal to
  // answer true.
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, {TapRow(0)});
  EXPECT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(dialog.GetCheck(100));
}

TEST(ListDialogTest, OptionPickerShowsTheOptionsAndPicksOneAtOnce) {
  Probe dialog;
  AddEveryKind(dialog);
  // Value 20 belongs to Green at index 1, so the picker should open with its row 1 checked.
  dialog.SelectChoiceValue(200, 20);
  std::vector<std::u16string> shown;
  // Starts at -1, which is no picker row id, so a picker without a checked row would be noticed.
  int checked = -1;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(1),
            [&](HWND picker) {
              for (const LDialogRow* row : ListedRows(picker)) {
                shown.push_back(row->label);
                // The picker holds radio rows only, so each value is a bool.
                if (std::get<bool>(row->value)) checked = row->id;
              }
              // Picks Blue. The picker closes on the pick, so the next step already belongs to the
              // outer list.
              TapRow(2)(picker);
            },
            Command(kDoneCommand)});
  EXPECT_FALSE(Abandoned());
  const std::vector<std::u16string> options{u"Red", u"Green", u"Blue"};
  EXPECT_EQ(shown, options);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(dialog.GetChoiceIndex(200), 2);
  // Index 2 leads to Blue's value, 30, which shows that index and value are kept apart.
  EXPECT_EQ(dialog.GetChoiceValue(200), 30);
  const std::vector<std::pair<int, int>> expected{{200, kRowChoicePicked}};
  EXPECT_EQ(dialog.commands, expected);
}

// Both runs type the same text into the editor. Done stores it and posts one command; Cancel keeps
// "start" and posts none.
TEST(ListDialogTest, TextRowIsEditedInTheValueEditor) {
  for (const auto& [command, text, commands] :
       {std::tuple{kDoneCommand, u"typed", std::size_t{1}}, std::tuple{kCancelCommand, u"start", std::size_t{0}}}) {
    Probe dialog;
    AddEveryKind(dialog);
    dialog.SetText(300, u"start");
    // Starts as the opposite of the expected answer, so the check fails if the editor step never
    // runs.
    bool browseShown = true;
    std::u16string fieldAtStart;
    RunSteps([&] { dialog.DoModal(nullptr); },
             {TapRow(2),
              [&, command = command](HWND editor) {
                browseShown = IsWindowVisible(GetDlgItem(editor, kEditBrowseControl)) != FALSE;
                fieldAtStart = CDialogWnd::GetItemText(GetDlgItem(editor, kEditValueControl));
                SetDlgItemText(editor, kEditValueControl, u"typed");
                Command(command)(editor);
              },
              Command(kDoneCommand)});
    EXPECT_FALSE(Abandoned());
    EXPECT_FALSE(browseShown);
    EXPECT_EQ(fieldAtStart, u"start");
    EXPECT_EQ(dialog.GetText(300), text);
    // An assertion that stops the test, because the next lines read commands[0].
    ASSERT_EQ(dialog.commands.size(), commands);
    if (commands) {
      EXPECT_EQ(dialog.commands[0], (std::pair{300, kRowTextEdited}));
    }
  }
}

// A path row opens the same editor as a text row, but EditRow asks for the browse button.
TEST(ListDialogTest, PathRowsEditorOffersBrowse) {
  Probe dialog;
  AddEveryKind(dialog);
  dialog.SetText(400, u"\\Windows\\a.png");
  bool browseShown = false;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(3),
            [&](HWND editor) {
              browseShown = IsWindowVisible(GetDlgItem(editor, kEditBrowseControl)) != FALSE;
              Command(kCancelCommand)(editor);
            },
            Command(kDoneCommand)});
  EXPECT_TRUE(browseShown);
  // The editor was cancelled, so the path must be unchanged.
  EXPECT_EQ(dialog.GetText(400), u"\\Windows\\a.png");
}

// The task bar shows the window's title: each dialog carries the title it paints.
TEST(ListDialogTest, ListAndValueEditorWindowsCarryTheirTitles) {
  const auto titleOf = [](HWND hwnd) {
    // Room for 63 characters and the terminator; longer titles would be cut.
    char16_t text[64] = {};
    GetWindowText(hwnd, text, 64);
    return std::u16string(text);
  };
  Probe dialog;
  AddEveryKind(dialog);
  std::u16string listTitle, editorTitle;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {[&](HWND list) {
              listTitle = titleOf(list);
              TapRow(2)(list);
            },
            [&](HWND editor) {
              editorTitle = titleOf(editor);
              Command(kCancelCommand)(editor);
            },
            Command(kDoneCommand)});
  EXPECT_EQ(listTitle, u"Probe");
  // The editor is opened from row 2 and takes that row's label as its title.
  EXPECT_EQ(editorTitle, u"Text");
}

TEST(ListDialogTest, RowsAddedWhileShownAppearAndSortingThenChangesNothing) {
  Probe dialog;
  dialog.AddRow(2, u"beta", kRowButton);
  dialog.AddRow(1, u"Alpha", kRowButton);
  LRESULT count = 0;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {[&](HWND w) {
              // The rows now have ids 2, 1 and 3. The second row with id 3 is refused, which is
              // why the count is 3 and not 4.
              dialog.AddRow(3, u"gamma", kRowButton);
              dialog.AddRow(3, u"again", kRowButton);
              dialog.SortRows(true);
              // Counted before RemoveRow, and asked of the list control itself, so it shows that
              // the new row reached the screen.
              count = SendMessage(ListOf(w), LVM_GETITEMCOUNT, 0, 0);
              dialog.RemoveRow(2);
            },
            Command(kCancelCommand)});
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(dialog.HasRow(2));
  // Row 3 exists but is a button, which stores no text.
  EXPECT_EQ(dialog.GetText(3), u"");
}

}  // namespace
