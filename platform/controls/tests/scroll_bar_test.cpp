// Scroll bars: a window's own bars, which take room from its client area, and the control; the
// SB_ codes a pen and keys send, in order.
#include "control_test_support.h"

namespace ce::controls::testing {
namespace {

class ScrollBarTest : public ControlTest {
 protected:
  // A child of the host's recording class with room for a vertical bar.
  HWND MakeScrolled() {
    // Using the host's own class gives the child the same window procedure, so its messages are
    // recorded as well.
    WCHAR name[64] = {};
    GetClassName(host_, name, 64);
    HWND hwnd = CreateWindowEx(0, name, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 20, 20, 200, 300, host_, nullptr,
                               nullptr, nullptr);
    Pump();
    return hwnd;
  }
  // Sets range, page and position in one call, so they are fitted to each other once, then pumps
  // so that sizes and pixels are up to date when the test looks.
  static void SetRange(HWND hwnd, int bar, int max, UINT page, int pos) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, max, page, pos, 0};
    SetScrollInfo(hwnd, bar, &info, TRUE);
    Pump();
  }
  // The tests also use this width as the length of an arrow button when they work out where the
  // track begins and ends.
  int bar_ = GetSystemMetrics(SM_CXVSCROLL);
};

TEST_F(ScrollBarTest, WindowBarShowsWhileTheRangeExceedsThePageAndTakesItsRoom) {
  HWND hwnd = MakeScrolled();
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  // The window has the style, but no scroll values have been set yet, so there is nothing to
  // report.
  EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &info));
  EXPECT_EQ(GetLastError(), ERROR_NO_SCROLLBARS);
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 200 - bar_);  // the style alone reserves the strip

  // 0..119 makes 120 positions against a page of 100, so there is something to scroll and the bar
  // stays.
  SetRange(hwnd, SB_VERT, 119, 100, 0);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 200 - bar_);
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 119);
  EXPECT_EQ(info.nPage, 100u);
  // Below the thumb (which covers 100 of 120) lies the track.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{20 + 200 - bar_ / 2, 20 + 300 - bar_ - 4}), GetSysColor(COLOR_SCROLLBAR)));

  // Once everything fits the bar goes, the client area grows, and the window hears of it.
  Notes().clear();
  // 0..79 makes 80 positions, fewer than the page of 100.
  SetRange(hwnd, SB_VERT, 79, 100, 0);
  EXPECT_FALSE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 200);
  const auto sizes = NotesOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // WM_SIZE carries the client width in its low word, here the full 200 without the strip.
  EXPECT_EQ(LOWORD(sizes.back().lp), 200);
  // The middle of the old strip must now show the window's own background and no remains of the
  // bar.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{20 + 200 - bar_ / 2, 20 + 150}), GetSysColor(COLOR_WINDOW)));

  // SIF_DISABLENOSCROLL keeps it.
  SCROLLINFO keep{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 79, 100, 0, 0};
  SetScrollInfo(hwnd, SB_VERT, &keep, TRUE);
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL);
}

TEST_F(ScrollBarTest, BarFollowsTheWindowWhenItIsResized) {
  HWND hwnd = MakeScrolled();
  SetRange(hwnd, SB_VERT, 99, 10, 0);
  MoveWindow(hwnd, 20, 20, 240, 200, TRUE);
  Pump();
  RECT client{};
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 240 - bar_);
  // The size reported is that of the client area, so the new width of 240 comes less the bar.
  EXPECT_EQ(LOWORD(NotesOf(WM_SIZE).back().lp), 240 - bar_);
  Notes().clear();
  // Three pixels in from the new lower right corner hits the arrow only if the bar has moved with
  // the edge.
  Tap(POINT{20 + 240 - 3, 20 + 200 - 3});
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, DraggingTheThumbSendsTrackPositionsThenPositionThenEnd) {
  HWND hwnd = MakeScrolled();
  SetRange(hwnd, SB_VERT, 99, 25, 0);
  Notes().clear();
  const int x = 20 + 200 - bar_ / 2;
  // At position 0 the thumb starts right under the upper arrow, so ten pixels further down is on
  // it.
  const int thumb_y = 20 + bar_ + 10;
  PenDown(POINT{x, thumb_y});
  for (int dy = 20; dy <= 100; dy += 20) PenMove(POINT{x, thumb_y + dy});
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &info));
  EXPECT_EQ(info.nPos, 0);  // the owner has not moved it
  // The dragged place shows up only as the track position until the owner sets a new one.
  EXPECT_GT(info.nTrackPos, 0);
  PenUp(POINT{x, thumb_y + 100});

  const auto notes = NotesOf(WM_VSCROLL);
  // The number of track notes is left open. At least one must come, followed by the position and
  // the end.
  ASSERT_GE(notes.size(), 3u);
  int last = 0;
  // Stops before the last two notes, which are checked on their own below. Every track note must
  // be further on than the one before, so repeats fail too.
  for (std::size_t i = 0; i + 2 < notes.size(); ++i) {
    EXPECT_EQ(LOWORD(notes[i].wp), SB_THUMBTRACK);
    EXPECT_GT(static_cast<int>(HIWORD(notes[i].wp)), last);
    last = HIWORD(notes[i].wp);
  }
  EXPECT_EQ(LOWORD(notes[notes.size() - 2].wp), SB_THUMBPOSITION);
  // The final position must repeat the last one tracked, or an owner that follows the drag would
  // jump when the pen lifts.
  EXPECT_EQ(static_cast<int>(HIWORD(notes[notes.size() - 2].wp)), last);
  EXPECT_EQ(LOWORD(notes.back().wp), SB_ENDSCROLL);
  for (const Note& n : notes) EXPECT_EQ(n.lp, 0);  // a window's own bar names no control
  // 100 pixels of the track less the thumb, in the 75 positions the page leaves.
  const int track = 300 - 2 * bar_;
  const int free = track - track * 25 / 100;
  // With a bar width of 13, for example, the track is 300 - 26 = 274, the thumb 68 and the free
  // way 206, so 100 pixels give 7500 / 206 = 36. One position either way is allowed for rounding.
  EXPECT_NEAR(last, 100 * 75 / free, 1);
}

TEST_F(ScrollBarTest, TapsOnArrowsAndTrackSendLineAndPageCodes) {
  HWND hwnd = MakeScrolled();
  // Position 50 of at most 75 leaves track on both sides of the thumb, so paging can be tried in
  // both directions.
  SetRange(hwnd, SB_VERT, 99, 25, 50);
  const int x = 20 + 200 - bar_ / 2;
  struct Case {
    int y;
    WORD code;
  };
  // The first two points lie on the arrows, the last two 5 pixels beyond them on the track. The
  // owner never moves the position, so all four cases meet the same thumb.
  const Case cases[] = {{20 + 3, SB_LINEUP}, {20 + 300 - 3, SB_LINEDOWN}, {20 + bar_ + 5, SB_PAGEUP}, {20 + 300 - bar_ - 5, SB_PAGEDOWN}};
  for (const Case& c : cases) {
    Notes().clear();
    Tap(POINT{x, c.y});
    EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<WORD>{c.code, SB_ENDSCROLL})) << "at y " << c.y;
  }
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsUntilThePenLifts) {
  HWND hwnd = MakeScrolled();
  SetRange(hwnd, SB_VERT, 99, 25, 0);
  Notes().clear();
  const POINT arrow{20 + 200 - bar_ / 2, 20 + 300 - 3};
  PenDown(arrow);
  // A single press would send one line code, so three codes while the pen is still down can only
  // come from repeating.
  EXPECT_TRUE(PumpUntil([] { return ScrollCodes(WM_VSCROLL).size() >= 3; }));
  PenUp(arrow);
  const auto codes = ScrollCodes(WM_VSCROLL);
  EXPECT_EQ(codes.back(), SB_ENDSCROLL);
  for (std::size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], SB_LINEDOWN);
}

TEST_F(ScrollBarTest, ControlTellsItsParentWithItsHandleAndAnswersKeys) {
  HWND bar = MakeControl(WC_SCROLLBAR, SBS_HORZ, RECT{10, 400, 310, 420}, 7);
  // A page of 1 leaves the whole range in reach: the last position is 10 - 1 + 1 = 10.
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 10, 1, 0, 0};
  SetScrollInfo(bar, SB_CTL, &info, TRUE);
  // The answer is the position before the call: 0 here, then 4. The 40 asked for next is cut to
  // 10.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 4, TRUE), 0);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 4);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
  int low = -1, high = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &low, &high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 10);
  Notes().clear();
  // Two pixels in from the control's left edge at 10, on its left arrow.
  Tap(POINT{12, 410});
  SetFocus(bar);
  Key(VK_HOME);
  Key(VK_END);
  EXPECT_EQ(ScrollCodes(WM_HSCROLL),
            (std::vector<WORD>{SB_LINELEFT, SB_ENDSCROLL, SB_LEFT, SB_ENDSCROLL, SB_RIGHT, SB_ENDSCROLL}));
  // The handle lets a parent with several bars tell them apart; a window's own bar sends 0 there.
  for (const Note& n : NotesOf(WM_HSCROLL)) EXPECT_EQ(reinterpret_cast<HWND>(n.lp), bar);
  EXPECT_TRUE(NotesOf(WM_VSCROLL).empty());
}

}  // namespace
}  // namespace ce::controls::testing
