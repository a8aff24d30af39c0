/*
 * Builds a small tree of real windows and checks which of them InvalidateWindowTree leaves needing
 * paint. SetUp ends by clearing the update regions, so whatever NeedsPaint finds afterwards comes
 * from the call under test. The main window is program-wide state, so TearDown resets it before
 * the next test.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/pages/window_tree.h"
#include "engine/shell/shell_context.h"

namespace {

class WindowTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = u"WindowTreeTest";
    RegisterClass(&wc);
    top = Make(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);  // no spill into the children
    child = Make(top, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
    grandchild = Make(child, WS_CHILD | WS_VISIBLE);
    sibling = Make(top, WS_CHILD | WS_VISIBLE);
    // Visible windows can need paint from their creation, which would spoil the EXPECT_FALSE
    // checks.
    for (HWND w : {top, child, grandchild, sibling}) ValidateRect(w, nullptr);
  }
  void TearDown() override {
    SetMainWindow(nullptr);
    // The children go with their parent.
    DestroyWindow(top);
  }

  static HWND Make(HWND parent, DWORD style) {
    return CreateWindowEx(0, u"WindowTreeTest", u"", style, 0, 0, 50, 50, parent, nullptr, nullptr, nullptr);
  }
  static bool NeedsPaint(HWND window) {
    RECT r{};
    return GetUpdateRect(window, &r, FALSE) != FALSE;
  }

  HWND top = nullptr;
  HWND child = nullptr;
  HWND grandchild = nullptr;
  HWND sibling = nullptr;
};

TEST_F(WindowTreeTest, WholeTreeButTheSkippedBranchIsRepainted) {
  InvalidateWindowTree(top, child);
  EXPECT_TRUE(NeedsPaint(top));
  EXPECT_TRUE(NeedsPaint(sibling));
  EXPECT_FALSE(NeedsPaint(child));
  EXPECT_FALSE(NeedsPaint(grandchild));
  // With nothing skipped the walk passes through the child, so the grandchild is reached this
  // time.
  InvalidateWindowTree(top, nullptr);
  EXPECT_TRUE(NeedsPaint(grandchild));
}

TEST_F(WindowTreeTest, MainWindowIsLeftAlone) {
  SetMainWindow(top);
  InvalidateWindowTree(top, nullptr);
  EXPECT_FALSE(NeedsPaint(top));
  // The walk ends at the main window, so its children are not reached either.
  EXPECT_FALSE(NeedsPaint(child));
}

}  // namespace
