/*
 * Injects pen presses and releases on a grid of four held rows and checks which notifications the
 * parent gets, in what order and, in hold mode, whether each was sent or posted. The rows are
 * painted before the pen touches them. Injected input is handled only while the queue is pumped,
 * so the checks wait for Settle or PumpUntil.
 */
#include "grid_fixture.h"

namespace {

TEST_F(GridTest, TapOnARowSelectsAndActivatesIt) {
  MakeGrid(false, 4);
  AddRows(4);
  UpdateWindow(grid_);
  Stylus(MOUSEEVENTF_LEFTDOWN, RowPoint(2));
  Stylus(MOUSEEVENTF_LEFTUP, RowPoint(2));
  Settle();
  EXPECT_EQ(Codes(), (std::vector<WORD>{GEN_SELCHANGE, GEN_ACTIVATE}));
  EXPECT_EQ(state().focusRow, 2);
  EXPECT_EQ(SendMessage(grid_, GEM_GETSEL, 0, 0), 2);
  EXPECT_EQ(GetFocus(), grid_);
}

TEST_F(GridTest, ReleaseOnAnotherRowOnlySelects) {
  MakeGrid(false, 4);
  AddRows(4);
  UpdateWindow(grid_);
  Stylus(MOUSEEVENTF_LEFTDOWN, RowPoint(1));
  Stylus(MOUSEEVENTF_LEFTUP, RowPoint(3));
  Settle();
  EXPECT_EQ(Codes(), std::vector<WORD>{GEN_SELCHANGE});
  EXPECT_EQ(state().focusRow, 1);
}

TEST_F(GridTest, TapInHoldModeActivatesByPost) {
  MakeGrid(false, 4);
  AddRows(4);
  SendMessage(grid_, GEM_SETHOLDMODE, 1, 0);
  UpdateWindow(grid_);
  Stylus(MOUSEEVENTF_LEFTDOWN, RowPoint(0));
  Stylus(MOUSEEVENTF_LEFTUP, RowPoint(0));
  ASSERT_TRUE(PumpUntil([&] { return notifications_.size() >= 2; }));
  EXPECT_EQ(Codes(), (std::vector<WORD>{GEN_SELCHANGE, GEN_ACTIVATE}));
  EXPECT_TRUE(notifications_[0].sent);
  EXPECT_FALSE(notifications_[1].sent);
}

TEST_F(GridTest, HoldInHoldModeAsksForTheContextMenuAndDoesNotActivate) {
  MakeGrid(false, 4);
  AddRows(4);
  SendMessage(grid_, GEM_SETHOLDMODE, 1, 0);
  UpdateWindow(grid_);
  Stylus(MOUSEEVENTF_LEFTDOWN, RowPoint(1));
  // The pen stays down until the menu request arrives, since the hold itself raises it; the
  // release that follows must add no activation.
  ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(Codes(), GEN_CONTEXTMENU) == 1; }));
  Stylus(MOUSEEVENTF_LEFTUP, RowPoint(1));
  Settle();
  EXPECT_EQ(Codes(), (std::vector<WORD>{GEN_SELCHANGE, GEN_CONTEXTMENU}));
  EXPECT_FALSE(notifications_[1].sent);
  EXPECT_EQ(state().focusRow, 1);
}

}  // namespace
