/*
 * Checks the full-screen display from creation to presented frame. Most tests put a recording
 * screen in place of the window system: a display is created, its back buffer acquired and filled,
 * and the present hands frame and rectangle to the recorder, whose lists and image are then
 * compared. The replacement must be in force before a display is created and outlive it, which the
 * fixture's lifetime ensures. The last test goes without the fixture and reads the result back
 * from the real screen through GDI.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ce/display_kit.h"
#include "ce/errors.h"
#include "ce/gdi.h"
#include "ce/window.h"
#include "display/screen_sink.h"

// Rectangles compare field by field (found by gtest through RECT's own namespace).
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

// A screen that records what is written into it.
class FakeScreen final : public ce::display::ScreenSink {
 public:
  FakeScreen(int width, int height) : width_(width), height_(height), image_(width * height, 0) {}

  SIZE Size() override { return SIZE{width_, height_}; }
  // A display without a window counts as in front at any time, so tests that are not about the
  // foreground pass a null window. Any other window is behind until a test puts it in `front`.
  bool IsInFront(HWND window) override { return window == nullptr || window == front; }
  bool WriteFrame(HWND window, const ce::gwes::Surface& frame, const RECT& rect) override {
    // A refused frame is not recorded, so an empty `writes` proves that nothing reached the
    // screen.
    if (refuse) {
      SetLastError(ERROR_ACCESS_DENIED);
      return false;
    }
    writers.push_back(window);
    writes.push_back(rect);
    // Right and bottom are exclusive. Nothing is clipped here: the display must hand over a
    // rectangle already cut to the screen, or the index would leave the image.
    for (LONG y = rect.top; y < rect.bottom; ++y)
      for (LONG x = rect.left; x < rect.right; ++x) image_[y * width_ + x] = frame.PixelAt(x, y);
    return true;
  }

  WORD At(int x, int y) const { return image_[y * width_ + x]; }

  HWND front = nullptr;
  bool refuse = false;
  std::vector<HWND> writers;
  std::vector<RECT> writes;

 private:
  int width_, height_;
  std::vector<WORD> image_;
};

// Makes distinct handles that are not null, such as 0x10001 for 1. The fake screen only stores and
// compares them, so no real window is needed behind them.
HWND FakeWindow(int n) { return reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x10000 + n)); }

void FillBackBuffer(const PixelBuffer& b, WORD colour) {
  for (int y = 0; y < b.height; ++y) {
    // The pitch counts bytes and may exceed the width in pixels, so the row is found through a
    // byte pointer.
    auto* row = reinterpret_cast<WORD*>(reinterpret_cast<BYTE*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < b.width; ++x) row[x] = colour;
  }
}

class DisplayTest : public ::testing::Test {
 protected:
  // Declared before `sink`, so it is built first and destroyed last, and the installed reference
  // stays valid. Displays are locals of the test bodies and are gone before either.
  FakeScreen screen{48, 64};
  ce::display::ScopedScreenSink sink{screen};
};

TEST_F(DisplayTest, CreateTakesTheScreensSizeAndCompletesTheParameters) {
  // The size asked for is ignored in favour of the screen's 48 x 64, which is not swapped for a
  // quarter turn. The last case shows that an unknown orientation 7 and swap effect 9 fall back to
  // the defaults instead of failing.
  const struct {
    DisplayParams asked;
    DisplayParams given;
  } cases[] = {
      {{0, 0, 0, 0}, {48, 64, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD}},
      {{100, 100, DISPLAY_ORIENTATION_90, DISPLAY_SWAP_DISCARD}, {48, 64, DISPLAY_ORIENTATION_90, DISPLAY_SWAP_DISCARD}},
      {{0, 0, DISPLAY_ORIENTATION_270, DISPLAY_SWAP_COPY}, {48, 64, DISPLAY_ORIENTATION_270, DISPLAY_SWAP_COPY}},
      {{0, 0, 7, 9}, {48, 64, DISPLAY_ORIENTATION_0, DISPLAY_SWAP_DISCARD}},
  };
  for (const auto& c : cases) {
    // DisplayCreate writes the completed values back into its argument, so each case works on a
    // copy, which is later compared along with what the display reports. The window is not in
    // front here, and creation succeeds all the same.
    DisplayParams p = c.asked;
    DisplayDevicePtr display(DisplayCreate(FakeWindow(1), &p));
    ASSERT_NE(display, nullptr);
    DisplayParams reported{};
    ASSERT_TRUE(DisplayGetParams(display.get(), &reported));
    for (const DisplayParams& got : {p, reported}) {
      EXPECT_EQ(got.width, c.given.width);
      EXPECT_EQ(got.height, c.given.height);
      EXPECT_EQ(got.orientation, c.given.orientation);
      EXPECT_EQ(got.swap_effect, c.given.swap_effect);
    }
  }
}

TEST_F(DisplayTest, BackBufferIsRefusedWhileTheWindowIsNotInFront) {
  DisplayParams p{0, 0, 0, DISPLAY_SWAP_DISCARD};
  DisplayDevicePtr display(DisplayCreate(FakeWindow(1), &p));
  ASSERT_NE(display, nullptr);
  screen.front = FakeWindow(2);
  // Cleared first, so that the code checked below can only come from the refused acquire.
  SetLastError(0);
  EXPECT_FALSE(DisplayAcquireBackBuffer(display.get()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DisplayGetBackBuffer(display.get()), nullptr);
  EXPECT_FALSE(DisplayPresent(display.get()));
  EXPECT_TRUE(screen.writes.empty());

  // The same display works again once its window is in front; it need not be created anew.
  screen.front = FakeWindow(1);
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  const PixelBuffer* back = DisplayGetBackBuffer(display.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width, 48);
  EXPECT_EQ(back->height, 64);
}

TEST_F(DisplayTest, PresentWritesTheWholeFrameOnceForItsWindowAndReleasesTheBuffer) {
  screen.front = FakeWindow(1);
  DisplayParams p{0, 0, 0, 0};
  DisplayDevicePtr display(DisplayCreate(FakeWindow(1), &p));
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  FillBackBuffer(*DisplayGetBackBuffer(display.get()), 0x1234);
  ASSERT_TRUE(DisplayPresent(display.get()));
  ASSERT_EQ(screen.writes.size(), 1u);
  EXPECT_EQ(screen.writers[0], FakeWindow(1));
  EXPECT_EQ(screen.writes[0], (RECT{0, 0, 48, 64}));
  // The last pixel of the 48 x 64 screen, which shows that the copy reaches the far corner.
  EXPECT_EQ(screen.At(47, 63), 0x1234);
  EXPECT_EQ(DisplayGetBackBuffer(display.get()), nullptr);
  EXPECT_FALSE(DisplayPresent(display.get())) << "a second present without acquiring shows nothing";
  EXPECT_EQ(screen.writes.size(), 1u);
}

TEST_F(DisplayTest, PresentRectangleLimitsOneFrameAndIsCutToTheScreen) {
  DisplayParams p{0, 0, 0, 0};
  DisplayDevicePtr display(DisplayCreate(nullptr, &p));
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  FillBackBuffer(*DisplayGetBackBuffer(display.get()), 0x00FF);
  // Cut to 48 x 64 this becomes {40, 0, 48, 10}: the top rises from -5 to 0 and the right edge
  // falls from 60 to 48.
  const RECT dirty{40, -5, 60, 10};
  ASSERT_TRUE(DisplaySetPresentRect(display.get(), &dirty));
  ASSERT_TRUE(DisplayPresent(display.get()));
  // The second frame sets no rectangle, so its full-size write shows that the first present used
  // the rectangle up.
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  ASSERT_TRUE(DisplayPresent(display.get()));
  ASSERT_EQ(screen.writes.size(), 2u);
  EXPECT_EQ(screen.writes[0], (RECT{40, 0, 48, 10}));
  EXPECT_EQ(screen.writes[1], (RECT{0, 0, 48, 64})) << "the rectangle holds for one present";
}

TEST_F(DisplayTest, PresentRefusedByTheScreenFailsAndStillReleasesTheBuffer) {
  DisplayParams p{0, 0, 0, 0};
  DisplayDevicePtr display(DisplayCreate(nullptr, &p));
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  // Set after the acquire, so that the failure arises in the sink's WriteFrame and not in the
  // foreground check.
  screen.refuse = true;
  SetLastError(0);
  EXPECT_FALSE(DisplayPresent(display.get()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(DisplayGetBackBuffer(display.get()), nullptr);
  screen.refuse = false;
  // The screen would accept a frame again, so this failure comes from the buffer released by the
  // refused present.
  EXPECT_FALSE(DisplayPresent(display.get())) << "the refused frame is not presented again";
  EXPECT_TRUE(screen.writes.empty());
}

TEST_F(DisplayTest, PresentRectangleOutsideTheScreenShowsNothing) {
  DisplayParams p{0, 0, 0, 0};
  DisplayDevicePtr display(DisplayCreate(nullptr, &p));
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  // Shares no pixel with the 48 x 64 screen. The present then succeeds without calling the sink
  // and still releases the back buffer.
  const RECT away{100, 100, 120, 120};
  ASSERT_TRUE(DisplaySetPresentRect(display.get(), &away));
  EXPECT_TRUE(DisplayPresent(display.get()));
  EXPECT_TRUE(screen.writes.empty());
  EXPECT_EQ(DisplayGetBackBuffer(display.get()), nullptr);
}

TEST(DisplayOnScreen, PresentedFrameIsInTheScreenImageForTheForegroundWindowOnly) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = u"DisplayKitTestWindow";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND window = CreateWindowEx(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr,
                               nullptr, nullptr);
  HWND other = CreateWindowEx(0, wc.lpszClassName, u"", WS_POPUP | WS_VISIBLE, 100, 100, 20, 20, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(other, nullptr);
  DisplayParams p{0, 0, 0, 0};
  DisplayDevicePtr display(DisplayCreate(window, &p));
  ASSERT_NE(display, nullptr);
  EXPECT_GT(p.width, 0);

  // With the other window in front the acquire must fail; the display's own window is then brought
  // forward and the same call succeeds.
  ASSERT_TRUE(SetForegroundWindow(other));
  EXPECT_FALSE(DisplayAcquireBackBuffer(display.get()));
  ASSERT_TRUE(SetForegroundWindow(window));
  ASSERT_TRUE(DisplayAcquireBackBuffer(display.get()));
  // 0x07E0 has all six green bits set and nothing else, which GetPixel reports as RGB(0, 255, 0).
  FillBackBuffer(*DisplayGetBackBuffer(display.get()), 0x07E0);
  ASSERT_TRUE(DisplayPresent(display.get()));

  // Damage still pending from the windows' creation belongs to earlier drawing: the frame lies
  // over it, also over the windows themselves.
  HDC screen = GetDC(nullptr);
  // The three points lie in the screen's far corner, inside the display's window (0 to 20) and
  // inside the other window (100 to 120), so the frame must cover the whole screen and not just
  // its own window.
  EXPECT_EQ(GetPixel(screen, p.width - 1, p.height - 1), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(screen, 5, 5), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(screen, 105, 105), RGB(0, 255, 0));
  ReleaseDC(nullptr, screen);
  // The display goes before the window it was created for.
  display.reset();
  DestroyWindow(other);
  DestroyWindow(window);
}

}  // namespace
