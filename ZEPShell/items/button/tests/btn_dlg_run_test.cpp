/*
 * Runs the button dialog modally and drives it with scripted steps: each step gets the window then
 * on top, such as the dialog, its page checklist or an error box, and acts on it by messages.
 * Results are copied into locals during the steps and compared after DoModal returns, since the
 * windows are gone by then. The fixture's button shows what Done stored and what Cancel left
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <commctrl.h>

#include "engine/pagepicker/page_except.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/button/btn_dlg.h"
#include "items/button/button.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TapRow;
using Step = std::function<void(HWND)>;

// The rows' places in the dialog's list.
constexpr int kPressedPagesRow = 5;
constexpr int kDisplayTextRow = 6;

// The enabled flags of the rows with these ids, as the list shows them.
std::vector<bool> RowsEnabled(HWND dialog, const std::vector<int>& ids) {
  std::vector<bool> enabled;
  const std::vector<const LDialogRow*> rows = ListedRows(dialog);
  // Flags come out in the order of ids, not of the list. An id without a row adds nothing, so
  // comparing with a two-element vector also catches a missing row.
  for (const int id : ids) {
    for (const LDialogRow* row : rows)
      if (row->id == id) enabled.push_back(row->enabled);
  }
  return enabled;
}

class BtnDlgRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Done is refused without an existing normal image. One byte is no bitmap, yet it is enough,
    // because the file only has to exist.
    PutFile(u"\\img\\face.bmp", Bytes{'x'});
    button.normalImagePath = u"\\img\\face.bmp";
    button.pressedPages = {u"Work"};
    dialog.item = &button;
  }
  Button button;
  BtnDlg dialog;
};

TEST_F(BtnDlgRunTest, PressedPagesOpensTheChecklistAndDoneKeepsItsChoice) {
  std::vector<std::u16string> listed;
  std::u16string title;
  bool ok = false;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {TapRow(kPressedPagesRow),
            [&](HWND checklist) {
              const HWND list = GetDlgItem(checklist, kPageExceptList);
              title = CDialogWnd::GetItemText(GetDlgItem(checklist, kPageExceptLabel));
              const auto count = SendMessage(list, LVM_GETITEMCOUNT, 0, 0);
              for (LRESULT i = 0; i < count; ++i) {
                WCHAR text[64] = {};
                LVITEM item{};
                item.pszText = text;
                item.cchTextMax = 63;
                SendMessage(list, LVM_GETITEMTEXT, i, reinterpret_cast<LPARAM>(&item));
                listed.emplace_back(text);
              }
              LVITEM state{};
              state.stateMask = LVIS_STATEIMAGEMASK;
              // The state image index sits in bits 12 to 15: 1 is an empty box, 2 a checked one.
              state.state = 1 << 12;  // unchecked
              SendMessage(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
              // Posted rather than sent, so this step returns before the checklist handles the
              // command and closes.
              PostMessage(checklist, WM_COMMAND, kPageExceptDone, 0);
            },
            Command(kDoneCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  EXPECT_EQ(title, u"Check the pages this button should display as pressed on:");
  EXPECT_EQ(listed, (std::vector<std::u16string>{u"Work"}));
  // The only listed page was unchecked, so after both Done commands no page name is left.
  EXPECT_TRUE(button.pressedPages.empty());
}

// The button starts with showText false, so the two label rows start disabled. Tapping the check
// row must enable them at once, while the button itself stays unchanged because the dialog ends
// with Cancel.
TEST_F(BtnDlgRunTest, DisplayTextEnablesTheLabelRows) {
  std::vector<bool> before;
  std::vector<bool> after;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {[&](HWND w) { before = RowsEnabled(w, {kBtnText, kBtnTextPosition}); },
            TapRow(kDisplayTextRow),
            [&](HWND w) { after = RowsEnabled(w, {kBtnText, kBtnTextPosition}); },
            Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(before, (std::vector<bool>{false, false}));
  EXPECT_EQ(after, (std::vector<bool>{true, true}));
  EXPECT_FALSE(button.showText);
}

TEST_F(BtnDlgRunTest, DoneWithoutAnExistingNormalImageSaysSoAndStaysOpen) {
  button.normalImagePath = u"\\img\\gone.bmp";
  std::u16string boxTitle;
  // Starts as the opposite of the expected result, so the check fails if DoModal never assigns it.
  bool ok = true;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand),
            [&](HWND box) {
              WCHAR text[32] = {};
              GetWindowText(box, text, 32);
              boxTitle = text;
              // Closing the box returns to the dialog, which must still be open to take the Cancel
              // that follows.
              PostMessage(box, WM_COMMAND, IDOK, 0);
            },
            Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(boxTitle, u"Error");
  EXPECT_EQ(button.normalImagePath, u"\\img\\gone.bmp");
}

}  // namespace
