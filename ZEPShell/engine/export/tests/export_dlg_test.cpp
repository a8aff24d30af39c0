/*
 * Drives the real dialog with a list of steps, each of which gets a window to act on. RunDialog
 * puts a step of its own in front, runs the dialog modally and reads the getters once it has
 * closed. What message boxes say is gathered by Answer in a separate Outcome that the test owns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

#include "engine/export/export_dlg.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;
using Step = std::function<void(HWND)>;

constexpr WORD kMessageTextId = 0xFFF1;

std::u16string Text(HWND window, int id) {
  WCHAR text[512] = {};
  GetDlgItemText(window, id, text, 512);
  return text;
}

std::u16string Caption(HWND window) {
  WCHAR text[128] = {};
  GetWindowText(window, text, 128);
  return text;
}

Step Type(int id, const std::u16string& text) {
  return [=](HWND dialog) { SetDlgItemText(dialog, id, text.c_str()); };
}
// Posted, not sent: a sent Done that opens a message box would not return until the box was
// closed, and the step that answers the box could never run.
Step Press(WORD command) {
  return [=](HWND window) { PostMessage(window, WM_COMMAND, command, 0); };
}

struct Outcome {
  bool ok = false;
  std::u16string name, author, folder, path;
  std::u16string initialFolder;
  std::vector<std::u16string> messages;  // caption: text of each message box met
};

// Runs the dialog through the steps; a step may record what a message box in front says.
Outcome RunDialog(std::vector<Step> steps) {
  Outcome outcome;
  // Goes first so that it sees the folder box before any step types into it.
  steps.insert(steps.begin(), [&](HWND dialog) { outcome.initialFolder = Text(dialog, kExportFolderEdit); });
  ExportDlg dialog;
  RunSteps([&] { outcome.ok = dialog.DoModal(nullptr); }, steps);
  EXPECT_FALSE(Abandoned());
  outcome.name = dialog.GetName();
  outcome.author = dialog.GetAuthor();
  outcome.folder = dialog.GetFolder();
  outcome.path = dialog.GetThemeFilePath();
  return outcome;
}

// The step holds a reference to the Outcome, so that object must be declared before RunDialog is
// called and outlive the run.
Step Answer(Outcome& outcome, WORD button) {
  return [&outcome, button](HWND box) {
    outcome.messages.push_back(Caption(box) + u": " + Text(box, kMessageTextId));
    PostMessage(box, WM_COMMAND, button, 0);
  };
}

TEST(ExportDlgTest, DoneGivesTrimmedNameAuthorAsTypedAndFolderWithBackslash) {
  const Outcome o = RunDialog({Type(kExportNameEdit, u"  Blue Glass \t"), Type(kExportAuthorEdit, u" Ann "),
                         Type(kExportFolderEdit, u"\\Storage"), Press(foundation::dialogs::kDoneCommand)});
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.initialFolder, u"\\");
  EXPECT_EQ(o.name, u"Blue Glass");
  EXPECT_EQ(o.author, u" Ann ");
  EXPECT_EQ(o.folder, u"\\Storage\\");
  EXPECT_EQ(o.path, u"\\Storage\\Blue Glass.zepskin");
}

TEST(ExportDlgTest, BlankNameIsRefusedAndTheDialogStays) {
  Outcome messages;
  // The third step meets the message box, the later ones the same dialog again. The folder is
  // never typed, so the path starts at the initial "\".
  const Outcome o = RunDialog({Type(kExportNameEdit, u"    "), Press(foundation::dialogs::kDoneCommand),
                         Answer(messages, IDOK), Type(kExportNameEdit, u"Red"),
                         Press(foundation::dialogs::kDoneCommand)});
  EXPECT_EQ(messages.messages, (std::vector<std::u16string>{u"Error: You must give the theme a name"}));
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.path, u"\\Red.zepskin");
}

TEST(ExportDlgTest, ExistingThemeFileIsOverwrittenOnlyAfterYes) {
  PutFile(u"\\Exports\\Green.zepskin", Bytes{1});
  const std::u16string question =
      u"Error: Another theme with that name already exists.\nWould you like to overwrite it?";
  Outcome answers;
  // After No the dialog still holds its text, so the second Done asks the same question again and
  // Yes then closes it.
  Outcome o = RunDialog({Type(kExportNameEdit, u"Green"), Type(kExportFolderEdit, u"\\Exports\\"),
                   Press(foundation::dialogs::kDoneCommand), Answer(answers, IDNO),
                   Press(foundation::dialogs::kDoneCommand), Answer(answers, IDYES)});
  EXPECT_EQ(answers.messages, (std::vector<std::u16string>{question, question}));
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.path, u"\\Exports\\Green.zepskin");

  // A valid name is typed, so the false result comes from Cancel and not from a refused name.
  Outcome cancelled = RunDialog({Type(kExportNameEdit, u"Green"), Press(foundation::dialogs::kCancelCommand)});
  EXPECT_FALSE(cancelled.ok);
}

}  // namespace
