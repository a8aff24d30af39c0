/*
 * Checks the merging of rows over a table of cases, then the dialog in real modal runs. There the
 * callback given to RunScripted works while DoModal is on the stack: it reads and changes the list
 * through window messages, then posts Done or Cancel. What it saw goes into locals of the test,
 * which are compared after DoModal has returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <commctrl.h>

#include "engine/pagepicker/page_except.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using Rows = std::vector<std::pair<std::u16string, bool>>;

struct RowsCase {
  const char* what;
  StringList checked;
  StringList theme;
  Rows rows;
};

TEST(PageExceptTest, CheckedNamesComeFirstThenTheOtherPagesUnchecked) {
  const std::vector<RowsCase> cases = {
      {"nothing checked lists the theme in order", {}, {u"Desktop", u"Work", u"Play"},
       {{u"Desktop", false}, {u"Work", false}, {u"Play", false}}},
      {"a checked name stands for its page in any case", {u"Work"}, {u"Desktop", u"work"},
       {{u"Work", true}, {u"Desktop", false}}},
      {"a name of no page is kept, checked", {u"Gone", u"Desktop"}, {u"Desktop", u"Play"},
       {{u"Gone", true}, {u"Desktop", true}, {u"Play", false}}},
      {"no theme pages", {u"A"}, {}, {{u"A", true}}},
  };
  // The case's text is printed on a mismatch, since all cases share this one line.
  for (const auto& c : cases) EXPECT_EQ(PageExceptRows(c.checked, c.theme), c.rows) << c.what;
}

// Relies on no PageManager instance existing in the test process; with one, the constructor would
// fill `themePages`.
TEST(PageExceptTest, DialogStartsWithoutPagesAndReadsNoThemeWithoutAPageManager) {
  PageExcept dialog;
  EXPECT_TRUE(dialog.instruction.empty());
  EXPECT_TRUE(dialog.pages.empty());
  EXPECT_TRUE(dialog.themePages.empty());
}

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunScripted;

// A list view keeps the check state as a state image index in bits 12 to 15 of the item state:
// index 2 is checked (0x2000) and index 1 is unchecked (0x1000).
constexpr UINT kChecked = 2 << 12;
constexpr UINT kUnchecked = 1 << 12;

// Reads text and check state back from the control, so the tests compare what the list holds and
// not what the dialog meant to put there.
Rows ListRows(HWND list) {
  Rows rows;
  const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[64] = {};
    LVITEM item{};
    item.pszText = text;
    // One less than the buffer, so the last element stays zero; a longer name would come back cut.
    item.cchTextMax = 63;
    SendMessage(list, LVM_GETITEMTEXT, i, reinterpret_cast<LPARAM>(&item));
    const auto state = static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, i, LVIS_STATEIMAGEMASK));
    rows.emplace_back(text, (state & LVIS_STATEIMAGEMASK) == kChecked);
  }
  return rows;
}

void SetChecked(HWND list, int index, bool checked) {
  LVITEM state{};
  // The control changes just the bits in the mask, so the row's selection and focus stay as they
  // are.
  state.stateMask = LVIS_STATEIMAGEMASK;
  state.state = checked ? kChecked : kUnchecked;
  SendMessage(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
}

class PageExceptDialogTest : public ::testing::Test {
 protected:
  // "Work" and "work" share one row, so the list shows Work, Desktop, Play at the indices 0, 1 and
  // 2 that the tests use.
  void SetUp() override {
    dialog.instruction = u"Check the pages this button should display as pressed on:";
    dialog.pages = {u"Work"};
    dialog.themePages = {u"Desktop", u"work", u"Play"};
  }
  PageExcept dialog;
};

TEST_F(PageExceptDialogTest, ListsThePagesWithTheGivenOnesCheckedAndDoneGivesTheCheckedNames) {
  Rows shown;
  std::u16string label;
  // `arrowsShown` and `ok` start as the opposite of what is expected, so a callback that never ran
  // cannot pass.
  bool arrowsShown = true;
  bool ok = false;
  RunScripted([&] { ok = dialog.DoModal(nullptr); },
              [&](HWND w) {
                const HWND list = GetDlgItem(w, kPageExceptList);
                shown = ListRows(list);
                label = CDialogWnd::GetItemText(GetDlgItem(w, kPageExceptLabel));
                arrowsShown = IsWindowVisible(GetDlgItem(w, kPageExceptUp)) ||
                              IsWindowVisible(GetDlgItem(w, kPageExceptDown));
                SetChecked(list, 0, false);
                SetChecked(list, 2, true);
                // Posted and not sent: the dialog handles the command after the callback has
                // returned, not in the middle of it.
                PostMessage(w, WM_COMMAND, kPageExceptDone, 0);
              });
  ASSERT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  EXPECT_EQ(shown, (Rows{{u"Work", true}, {u"Desktop", false}, {u"Play", false}}));
  EXPECT_EQ(label, u"Check the pages this button should display as pressed on:");
  EXPECT_FALSE(arrowsShown);
  EXPECT_EQ(dialog.pages, (StringList{u"Play"}));
}

TEST_F(PageExceptDialogTest, CancelKeepsTheGivenNames) {
  bool ok = true;
  RunScripted([&] { ok = dialog.DoModal(nullptr); },
              [&](HWND w) {
                // Unchecks the one given name, so the test would fail if Cancel read the list
                // back.
                SetChecked(GetDlgItem(w, kPageExceptList), 0, false);
                PostMessage(w, WM_COMMAND, kPageExceptCancel, 0);
              });
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(dialog.pages, (StringList{u"Work"}));
}

}  // namespace
