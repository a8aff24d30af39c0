/*
 * Drives the grid by messages and keys and checks the row table it keeps, both through its answers
 * and straight from its state. Held rows are stored as they are added, while owner-data rows start
 * unfilled and get their text from the parent during a paint, so those tests call UpdateWindow
 * before they read it. The scrolling tests tie the scroll position, kept in pixels, to the top row
 * and to the focus that the keys move.
 */
#include "grid_fixture.h"

namespace {

// The length the grid reports counts the terminator: "Row B" gives 6, so the buffer takes six
// units and the last is checked to be null and then dropped. A length of zero or less returns a
// placeholder, which also keeps back() off an empty string.
std::u16string TextOf(HWND grid, int row) {
  const LRESULT length = SendMessage(grid, GEM_GETTEXTLEN, row, 0);
  if (length <= 0) return u"<none>";
  std::u16string text(static_cast<std::size_t>(length), u'?');
  EXPECT_EQ(SendMessage(grid, GEM_GETTEXT, row, reinterpret_cast<LPARAM>(text.data())), length);
  EXPECT_EQ(text.back(), u'\0');
  text.pop_back();
  return text;
}

TEST_F(GridTest, HeldRowsAreAddedReadAndDeletedByPosition) {
  MakeGrid(false, 4);
  GridExRequest record{};
  // Six units are the five letters and the terminator.
  std::copy_n(u"first", 6, record.text);
  record.image = 1;
  EXPECT_EQ(SendMessage(grid_, GEM_ADDITEM, 0, reinterpret_cast<LPARAM>(&record)), 0);
  // AddRows letters its rows from A on each call, so the table is now "first", "Row A", "Row B";
  // deleting number 2 below takes out "Row A" and moves "Row B" up to index 1.
  AddRows(2);
  EXPECT_EQ(TextOf(grid_, 0), u"first");
  EXPECT_EQ(TextOf(grid_, 2), u"Row B");
  EXPECT_EQ(state().items[0].image, 1);
  EXPECT_TRUE(state().items[0].filled);

  EXPECT_EQ(SendMessage(grid_, GEM_DELETEITEM, 2, 0), 0);  // counted from 1: the second row
  EXPECT_EQ(state().rows(), 2);
  EXPECT_EQ(TextOf(grid_, 1), u"Row B");
  // Owner-data messages change nothing here.
  EXPECT_EQ(SendMessage(grid_, GEM_SETCOUNT, 50, 0), 2);
  EXPECT_EQ(state().rows(), 2);
}

TEST_F(GridTest, DeletingTheLastRemainingRowLeavesNoFocusAndTheTopAtZero) {
  MakeGrid(false, 4);
  AddRows(1);
  SetFocus(grid_);
  // With no focus row yet, Down takes the first row, which gives the deletion a focus to clear.
  Key(VK_DOWN, false);
  Settle();
  ASSERT_EQ(state().focusRow, 0);
  SendMessage(grid_, GEM_DELETEITEM, 1, 0);
  EXPECT_EQ(state().rows(), 0);
  EXPECT_EQ(state().focusRow, -1);
  EXPECT_EQ(state().topRow, 0);
}

TEST_F(GridTest, SelectionIsOneRowAndAnIndexBeyondTheRowsClearsIt) {
  MakeGrid(false, 4);
  AddRows(3);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), -1);
  SendMessage(grid_, GEM_SETSEL, 2, 0);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), 2);
  SendMessage(grid_, GEM_SETSEL, 1, 0);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), 1);
  EXPECT_FALSE(state().items[2].selected);
  SendMessage(grid_, GEM_SETSEL, 7, 0);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), -1);
}

TEST_F(GridTest, OwnerDataRowsAreAskedOfTheParentOnlyWhenPainted) {
  MakeGrid(true, 4);
  EXPECT_EQ(SendMessage(grid_, GEM_SETCOUNT, 100, 0), 100);
  // Held-row messages change nothing here.
  GridExRequest record{};
  // The ignored add answers 99, the last index of the 100 rows already there.
  EXPECT_EQ(SendMessage(grid_, GEM_ADDITEM, 0, reinterpret_cast<LPARAM>(&record)), 99);
  EXPECT_EQ(state().rows(), 100);
  EXPECT_FALSE(state().items[0].filled);
  UpdateWindow(grid_);

  // The map has one key for each row asked for, so four keys mean that none of the 96 rows outside
  // the page was requested.
  EXPECT_EQ(requests_.size(), 4u);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(requests_[row], 1) << row;
  EXPECT_EQ(TextOf(grid_, 3), u"Item 3");
  EXPECT_EQ(state().items[3].image, 1);
  EXPECT_FALSE(state().items[4].filled);

  // Small icons: a filled row is not asked again.
  InvalidateRect(grid_, nullptr, FALSE);
  UpdateWindow(grid_);
  EXPECT_EQ(requests_[0], 1);
}

TEST_F(GridTest, LargeIconsAskForEveryPaintedRowAgain) {
  MakeGrid(true, 4, 0);
  SendMessage(grid_, GEM_SETCOUNT, 10, 0);
  UpdateWindow(grid_);
  // The changed prefix shows that the second paint replaces the stored text as well as asking
  // again.
  answer_prefix_ = u"New ";
  InvalidateRect(grid_, nullptr, FALSE);
  UpdateWindow(grid_);
  EXPECT_EQ(requests_[0], 2);
  EXPECT_EQ(TextOf(grid_, 0), u"New 0");
}

TEST_F(GridTest, AnAnswerWithoutTerminatorIsCutAtTheRecordsEnd) {
  MakeGrid(true, 4);
  // The fixture copies only kGridExTextCapacity of these units, which fills the record to its end
  // and leaves no room for a terminator.
  long_answer_ = std::u16string(300, u'x');
  SendMessage(grid_, GEM_SETCOUNT, 1, 0);
  UpdateWindow(grid_);
  EXPECT_EQ(TextOf(grid_, 0), std::u16string(kGridExTextCapacity, u'x'));
}

TEST_F(GridTest, ChangingTheDataModeRemovesEveryRow) {
  MakeGrid(false, 4);
  AddRows(3);
  SendMessage(grid_, GEM_SETVIEW, 1, TRUE);
  EXPECT_EQ(state().rows(), 0);
  EXPECT_TRUE(state().ownerData);
  EXPECT_EQ(state().focusRow, -1);
}

// The scroll range is one row longer than the rows held, so a page of five already needs the bar
// at five rows, not six.
TEST_F(GridTest, ScrollBarAppearsOnlyWhenTheRowsOutgrowThePage) {
  MakeGrid(false, 5);
  AddRows(4);  // range 5 rows = the page
  EXPECT_EQ(GetWindowLong(grid_, GWL_STYLE) & WS_VSCROLL, 0);
  AddRows(1);  // range 6 rows > the page
  EXPECT_NE(GetWindowLong(grid_, GWL_STYLE) & WS_VSCROLL, 0);
  SendMessage(grid_, GEM_CLEAR, 0, 0);
  EXPECT_EQ(GetWindowLong(grid_, GWL_STYLE) & WS_VSCROLL, 0);
}

// The top row is the position in row heights less one, but not below zero: one line down gives 0,
// two give 1.
TEST_F(GridTest, ScrollPositionPicksTheTopRowOneRowBehind) {
  MakeGrid(false, 3);
  AddRows(10);
  SendMessage(grid_, WM_VSCROLL, SB_LINEDOWN, 0);  // one row height
  EXPECT_EQ(state().topRow, 0);
  SendMessage(grid_, WM_VSCROLL, SB_LINEDOWN, 0);  // two row heights
  EXPECT_EQ(state().topRow, 1);
  UpdateWindow(grid_);
  EXPECT_EQ(state().items[1].rectangle.top, 0);
  EXPECT_EQ(state().items[2].rectangle.top, row_height_);
  SendMessage(grid_, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(state().topRow, 0);
}

TEST_F(GridTest, KeysMoveTheFocusWithinTheRowsAndScrollIt) {
  MakeGrid(false, 2);
  AddRows(3);
  UpdateWindow(grid_);
  SetFocus(grid_);
  Key(VK_UP, false);  // no focus row: nothing
  Settle();
  EXPECT_EQ(state().focusRow, -1);
  EXPECT_TRUE(notifications_.empty());

  Key(VK_DOWN, false);  // no focus row: the first
  Settle();
  EXPECT_EQ(state().focusRow, 0);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), 0);
  EXPECT_EQ(Codes(), std::vector<WORD>{GEN_SELCHANGE});
  EXPECT_TRUE(notifications_[0].sent);

  Key(VK_DOWN, false);
  // Focus goes from row 0 to 1 and then to 2, the first row beyond a page of two, so only the
  // second key scrolls and the position ends at one row height.
  Key(VK_DOWN, false);  // below the page: one line down
  Settle();
  EXPECT_EQ(state().focusRow, 2);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), 2);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  ASSERT_TRUE(GetScrollInfo(grid_, SB_VERT, &info));
  EXPECT_EQ(info.nPos, row_height_);

  // Earlier notifications are dropped so that the checks below see just what the next keys cause.
  notifications_.clear();
  Key(VK_DOWN, false);  // the last row: nothing
  Settle();
  EXPECT_EQ(state().focusRow, 2);
  EXPECT_TRUE(notifications_.empty());

  Key(VK_RETURN, false);
  // Press and release together must give a single activation.
  Key(VK_RETURN, true);
  Settle();
  EXPECT_EQ(Codes(), std::vector<WORD>{GEN_ACTIVATE});
}

}  // namespace
