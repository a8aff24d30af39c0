// The trackbar: range and position, dragging and tapping by pen, keys, and the WM_HSCROLL /
// WM_VSCROLL reports its parent gets.
#include "control_test_support.h"

namespace ce::controls::testing {
namespace {

class TrackbarTest : public ControlTest {
 protected:
  // Makes a slider 260 pixels wide with the range 0..255, close to one pixel per position. The
  // notes are cleared last, so a test sees only what it causes itself.
  HWND MakeSlider(DWORD style = TBS_AUTOTICKS) {
    HWND slider = MakeControl(TRACKBAR_CLASS, style, RECT{20, 100, 280, 140}, 1014);
    SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 255));
    Pump();
    Notes().clear();
    return slider;
  }
  // The control answers in its own client coordinates; the pen and the pixel checks need the
  // screen's. Ask again after the position changes, since the rectangle is a copy.
  static RECT ThumbOnScreen(HWND slider) {
    RECT thumb{};
    SendMessage(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    MapWindowPoints(slider, nullptr, reinterpret_cast<POINT*>(&thumb), 2);
    return thumb;
  }
};

TEST_F(TrackbarTest, PositionStaysInsideTheRange) {
  HWND slider = MakeSlider();
  EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessage(slider, TBM_GETRANGEMAX, 0, 0), 255);
  SendMessage(slider, TBM_SETPOS, TRUE, 300);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 255);
  SendMessage(slider, TBM_SETPOS, TRUE, -5);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 0);
  SendMessage(slider, TBM_SETPOS, TRUE, 128);
  // Narrowing the range below the current 128 has to pull the position down to 100.
  SendMessage(slider, TBM_SETRANGEMAX, TRUE, 100);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 100);
  // Setting the position by message tells nobody.
  EXPECT_TRUE(NotesOf(WM_HSCROLL).empty());
}

TEST_F(TrackbarTest, DraggingTheThumbReportsEachPositionThenTheEnd) {
  HWND slider = MakeSlider();
  const RECT start = ThumbOnScreen(slider);
  const POINT grab = CentreOf(start);
  PenDown(grab);
  // Four moves of 30 pixels, each far enough to change the position and so to send a note.
  for (int dx = 30; dx <= 120; dx += 30) PenMove(POINT{grab.x + dx, grab.y});
  PenUp(POINT{grab.x + 120, grab.y});
  const LRESULT pos = SendMessage(slider, TBM_GETPOS, 0, 0);
  // 256 positions over 260 pixels make 120 pixels come to roughly 120 positions. The bounds are
  // loose so that the exact channel ends don't matter.
  EXPECT_GT(pos, 100);
  EXPECT_LT(pos, 150);
  const auto notes = NotesOf(WM_HSCROLL);
  // Four track notes, one for each move, then the final position and the end.
  ASSERT_EQ(notes.size(), 6u);
  int last = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(LOWORD(notes[i].wp), TB_THUMBTRACK);
    EXPECT_GT(static_cast<int>(HIWORD(notes[i].wp)), last);
    last = HIWORD(notes[i].wp);
    EXPECT_EQ(reinterpret_cast<HWND>(notes[i].lp), slider);
  }
  EXPECT_EQ(LOWORD(notes[4].wp), TB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(notes[4].wp), pos);
  EXPECT_EQ(LOWORD(notes[5].wp), TB_ENDTRACK);
  // The thumb is drawn where the position is.
  const RECT moved = ThumbOnScreen(slider);
  EXPECT_GT(moved.left, start.left + 100);
  EXPECT_TRUE(SameColour(PaintedPixel(CentreOf(moved)), GetSysColor(COLOR_HIGHLIGHT)));
  // The old place must have been repainted, or the thumb would show twice.
  EXPECT_FALSE(SameColour(PaintedPixel(CentreOf(start)), GetSysColor(COLOR_HIGHLIGHT)));
}

TEST_F(TrackbarTest, TapBesideTheThumbPagesTowardsIt) {
  HWND slider = MakeSlider();
  SendMessage(slider, TBM_SETPAGESIZE, 0, 50);
  const RECT thumb = ThumbOnScreen(slider);
  // 60 pixels right of the thumb and level with its middle. The position goes up by one page, 0 to
  // 50, and not to the place tapped.
  Tap(POINT{thumb.right + 60, (thumb.top + thumb.bottom) / 2});
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 50);
  EXPECT_EQ(ScrollCodes(WM_HSCROLL), (std::vector<WORD>{TB_PAGEDOWN, TB_ENDTRACK}));
}

TEST_F(TrackbarTest, KeysStepByLineAndJumpToTheEnds) {
  HWND slider = MakeSlider();
  SendMessage(slider, TBM_SETLINESIZE, 0, 5);
  SetFocus(slider);
  Key(VK_RIGHT);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 5);
  Key(VK_END);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 255);
  Key(VK_LEFT);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 250);
  // Each key gives its code when pressed and TB_ENDTRACK when released. From 255 the left key goes
  // back one line of 5 to 250.
  EXPECT_EQ(ScrollCodes(WM_HSCROLL), (std::vector<WORD>{TB_LINEDOWN, TB_ENDTRACK, TB_BOTTOM, TB_ENDTRACK, TB_LINEUP,
                                                         TB_ENDTRACK}));
}

TEST_F(TrackbarTest, VerticalTrackbarReportsWithVScroll) {
  // Made directly, since MakeSlider's window is wide and low. Line size is left unset, so the step
  // to 1 below also checks the default.
  HWND slider = MakeControl(TRACKBAR_CLASS, TBS_VERT, RECT{300, 100, 340, 400}, 9);
  SendMessage(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SetFocus(slider);
  Notes().clear();
  // Down raises the position on a vertical trackbar, so the smallest value is at the top.
  Key(VK_DOWN);
  EXPECT_EQ(SendMessage(slider, TBM_GETPOS, 0, 0), 1);
  EXPECT_EQ(ScrollCodes(WM_VSCROLL), (std::vector<WORD>{TB_LINEDOWN, TB_ENDTRACK}));
  EXPECT_TRUE(NotesOf(WM_HSCROLL).empty());
}

}  // namespace
}  // namespace ce::controls::testing
