/*
 * Runs the value editor for real and steers it with messages: each test calls DoModal inside
 * RunScripted, and the script step gets the dialog's window, works its controls and posts a
 * soft-key command to end it. The four picker functions are defined here, so a press on the browse
 * button ends in Answer, which notes the request in g_call and replies from g_pickerAnswers and
 * g_pick. These globals outlive a single test, so whoever changes them has to put them back.
 */
#include "foundation/dialogs/editor/edit_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

// The browse pickers as this test program has them: each records how it was asked and answers
// with the test's choice.
namespace {

struct PickerCall {
  std::string picker;
  HWND owner = nullptr;
  std::u16string filter;
  std::u16string remembered;
  DWORD size = 0;
  bool offerPrograms = false;
};
PickerCall g_call;
bool g_pickerAnswers = true;
std::u16string g_pick = u"\\My Documents\\picked.png";

// The request is recorded before the refusal, so a cancelled pick can be checked too; a refusal
// leaves the buffer untouched. Size must be at least 1.
bool Answer(const char* picker, HWND owner, LPWSTR buffer, DWORD size) {
  g_call.picker = picker;
  g_call.owner = owner;
  g_call.size = size;
  if (!g_pickerAnswers) return false;
  // copy writes no terminator, so the next line adds it. The 24 characters of g_pick in a buffer
  // of 260 put the zero at index 24; a longer pick would be cut at size - 1.
  g_pick.copy(buffer, size - 1);
  buffer[std::min<std::size_t>(g_pick.size(), size - 1)] = 0;
  return true;
}

}  // namespace

bool BrowseForFolder(HWND owner, LPWSTR buffer, DWORD size) { return Answer("folder", owner, buffer, size); }
bool BrowseForFavorite(HWND owner, LPWSTR buffer, DWORD size) { return Answer("favourite", owner, buffer, size); }
bool BrowseForRegistryValue(HWND owner, LPWSTR buffer, DWORD size) { return Answer("registry", owner, buffer, size); }
bool BrowseForFile(const BrowseRequest& request) {
  // A string cannot be built from a null pointer, so null is recorded as empty text.
  g_call.filter = request.filter ? request.filter : u"";
  g_call.remembered = request.rememberedFolder ? request.rememberedFolder : u"";
  g_call.offerPrograms = request.offerInstalledPrograms != FALSE;
  return Answer("file", request.owner, request.result, request.resultSize);
}

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunScripted;

// Sent, not posted: the dialog has finished with the click when this returns, so the field can be
// read on the next line.
void Click(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::u16string FieldText(HWND dialog) { return CDialogWnd::GetItemText(GetDlgItem(dialog, kEditValueControl)); }

TEST(EditDialogTest, BrowseButtonOnlyForPaths) {
  for (const bool browse : {false, true}) {
    EDialog dialog(u"Name", u"value", browse);
    // Starts as the opposite of the expected answer, so a script step that never ran fails the
    // test.
    bool visible = !browse;
    std::u16string shown;
    RunScripted([&] { dialog.DoModal(nullptr); },
                [&](HWND w) {
                  visible = IsWindowVisible(GetDlgItem(w, kEditBrowseControl)) != FALSE;
                  shown = FieldText(w);
                  // Posted, so the script step returns first and the dialog's own loop then
                  // handles the command.
                  PostMessage(w, WM_COMMAND, kCancelCommand, 0);
                });
    EXPECT_FALSE(Abandoned());
    EXPECT_EQ(visible, browse);
    EXPECT_EQ(shown, u"value");
  }
}

TEST(EditDialogTest, ClearEmptiesTheFieldAndOnlyDoneKeepsIt) {
  // The same cleared field ends in two ways: Cancel leaves the starting "old" in GetText, Done
  // stores the empty text.
  for (const auto& [command, expected] : {std::pair{kCancelCommand, u"old"}, std::pair{kDoneCommand, u""}}) {
    EDialog dialog(u"Name", u"old", false);
    std::u16string cleared = u"?";
    RunScripted([&] { dialog.DoModal(nullptr); },
                [&, command = command](HWND w) {
                  Click(w, kEditClearControl);
                  cleared = FieldText(w);
                  PostMessage(w, WM_COMMAND, command, 0);
                });
    EXPECT_EQ(cleared, u"");
    EXPECT_EQ(dialog.GetText(), std::u16string(expected));
  }
}

TEST(EditDialogTest, DoneTakesTheTypedText) {
  EDialog dialog(u"Name", u"old", false);
  bool ok = false;
  RunScripted([&] { ok = dialog.DoModal(nullptr); },
              [](HWND w) {
                SetDlgItemText(w, kEditValueControl, u"typed text");
                PostMessage(w, WM_COMMAND, kDoneCommand, 0);
              });
  EXPECT_TRUE(ok);
  EXPECT_EQ(dialog.GetText(), u"typed text");
}

// One row of the browse test; text is expected both in the field after browsing and in GetText
// after Done.
struct BrowseCase {
  const char* name;
  bool folderMode;
  bool registryMode;
  bool answers;
  const char* picker;
  std::u16string text;
};

TEST(EditDialogTest, BrowseOpensThePickerOfItsModeAndTakesItsWholeAnswer) {
  const BrowseCase cases[] = {
      {"file", false, false, true, "file", g_pick},
      {"folder", true, false, true, "folder", g_pick},
      {"registry wins over folder", true, true, true, "registry", g_pick},
      {"cancelled picker keeps the text", false, false, false, "file", u"\\Old\\path.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this reset a browse that opened no picker could pass on the record of the case
    // before.
    g_call = {};
    g_pickerAnswers = c.answers;
    EDialog dialog(u"Wallpaper", u"\\Old\\path.png", true);
    dialog.folderMode = c.folderMode;
    dialog.registryMode = c.registryMode;
    dialog.browseRequest.filter = u"Image Files|*.bmp;*.png|All Files|*.*";
    dialog.browseRequest.rememberedFolder = u"Wallpaper";
    dialog.browseRequest.offerInstalledPrograms = TRUE;
    HWND window = nullptr;
    std::u16string after;
    RunScripted([&] { dialog.DoModal(nullptr); },
                [&](HWND w) {
                  // Kept only to compare with the recorded owner; the window is gone by then.
                  window = w;
                  Click(w, kEditBrowseControl);
                  after = FieldText(w);
                  PostMessage(w, WM_COMMAND, kDoneCommand, 0);
                });
    EXPECT_EQ(g_call.picker, c.picker);
    EXPECT_EQ(g_call.owner, window);
    EXPECT_EQ(g_call.size, 260u);
    EXPECT_EQ(after, c.text);
    EXPECT_EQ(dialog.GetText(), c.text);
    // Only the file picker receives the BrowseRequest; the other two leave these fields of g_call
    // empty.
    if (std::string(c.picker) == "file") {
      EXPECT_EQ(g_call.filter, u"Image Files|*.bmp;*.png|All Files|*.*");
      EXPECT_EQ(g_call.remembered, u"Wallpaper");
      EXPECT_TRUE(g_call.offerPrograms);
    }
  }
  // The last case made the pickers refuse, and later tests in this process would inherit that.
  g_pickerAnswers = true;
}

}  // namespace
