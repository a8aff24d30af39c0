// The switcher in this process over windows of the test's own, driven by keys and taps as a person
// drives it: the darkened picture of what lay beneath, the selection frame, activation and the
// ways it ends.
#include "task_switcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/handles/gdi_handles.h"
#include "darkened.h"
#include "resource_ids.h"
#include "testing/input_injection.h"
#include "testing/screen_pixels.h"

namespace tasks {
namespace {

using ce::testing::Key;
using ce::testing::PaintedPixel;
using ce::testing::Pump;
using ce::testing::PumpUntil;
using ce::testing::SameColour;
using ce::testing::InjectTap;
using testing::Darkened;

// One solid colour over the full screen, so that the colour of a darkened pixel can be computed
// from its row alone.
constexpr COLORREF kProgramColour = RGB(0, 128, 255);
constexpr char16_t kProgramClass[] = u"TaskSwitcherTestProgram";
// With the Today screen these make seven entries, 0 to 6; the positions in the key tests rest on
// that number.
constexpr int kPrograms = 6;

// A COLORREF holds red in the lowest byte, then green, then blue: shift 8 on RGB(0, 128, 255)
// gives 128.
int Channel(COLORREF colour, int shift) { return (colour >> shift) & 0xFF; }

// Compares channel by channel, so a large error in one cannot be evened out by the others. The
// tolerance allows for rounding on the way to the screen.
bool Near(COLORREF a, COLORREF b, int tolerance = 12) {
  for (const int shift : {0, 8, 16})
    if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
  return true;
}

class TaskSwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const foundation::ScreenDC screen;
    dpiX_ = GetDeviceCaps(screen.get(), LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
    width_ = GetSystemMetrics(SM_CXSCREEN);
    height_ = GetSystemMetrics(SM_CYSCREEN);
    // Registered once per process, since a second RegisterClass of the same name fails. The brush
    // is handed over to the class and must not be deleted here.
    static const bool registered = [] {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = DefWindowProc;
      windowClass.hbrBackground = CreateSolidBrush(kProgramColour);
      windowClass.lpszClassName = kProgramClass;
      return RegisterClass(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    today_ = Make(u"Today");
    shell_ = Make(u"Desktop program");
    // Each window covers the whole screen and is created over the earlier ones, so the switcher
    // opens above this colour.
    for (int i = 0; i < kPrograms; ++i) programs_.push_back(Make(u"Program"));
    Pump();
  }
  void TearDown() override {
    for (const HWND window : windows_)
      if (IsWindow(window)) DestroyWindow(window);
    Pump();
  }

  HWND Make(LPCWSTR title) {
    const HWND window = CreateWindowEx(0, kProgramClass, title, WS_POPUP | WS_VISIBLE, 0, 0, width_, height_, nullptr,
                                       nullptr, nullptr, nullptr);
    windows_.push_back(window);
    return window;
  }

  // Pumps after creation, so that the window has handled its first messages before a test reads
  // pixels or sends keys.
  std::unique_ptr<TaskSwitcher> Open() {
    auto switcher =
        std::make_unique<TaskSwitcher>(GetModuleHandle(nullptr), SpecialWindows{shell_, nullptr, today_, 0, 0});
    EXPECT_TRUE(switcher->CreateTaskWindow());
    Pump();
    return switcher;
  }

  // The pen down and up at once, as a quick tap: the hold gesture does not start.
  static void TapAt(POINT screen) {
    InjectTap(screen);
    Pump();
  }

  // Rounds to the nearest pixel: 26 at 120 DPI is (3120 + 48) / 96 = 33.
  int Scale(int pixels, int dpi) const { return (pixels * dpi + 48) / 96; }
  int Top() const { return Scale(26, dpiY_); }
  // The height of both bars is scaled in one step, not as twice Top(). At 120 DPI 52 becomes 65,
  // while 2 * 33 would be 66, and the expected bottom edge would be off by one.
  int WindowHeight() const { return height_ - Scale(52, dpiY_); }

  // A point of the selection frame beside the entry's icon, in screen coordinates.
  POINT FramePoint(const RECT& cell) const {
    // Two pixels left of the icon and two below its top edge, where the frame's fill shows but the
    // icon does not cover it. In a cell 80 wide with a 32 pixel icon the icon starts at 24, so the
    // point lies at 22. The cell is in window coordinates: Top() is added for the y, and the x
    // needs nothing because the window starts at 0.
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconTop = cell.top + (cell.bottom - cell.top - GetSystemMetrics(SM_CYICON)) / 2 - Scale(13, dpiY_);
    const int iconLeft = cell.left + (cell.right - cell.left - iconWidth) / 2;
    return POINT{iconLeft - 2, Top() + iconTop + 2};
  }
  bool Framed(TaskSwitcher& switcher, std::size_t entry) {
    const RunningTask& task = switcher.list()[entry];
    return SameColour(PaintedPixel(FramePoint(task.cell)), kSelectionFill);
  }

  int dpiX_ = 96;
  int dpiY_ = 96;
  int width_ = 0;
  int height_ = 0;
  HWND today_ = nullptr;
  HWND shell_ = nullptr;
  std::vector<HWND> programs_;
  std::vector<HWND> windows_;
};

TEST_F(TaskSwitcherTest, OpensBetweenTheBarsOverADarkenedPictureOfTheScreen) {
  const auto switcher = Open();
  const HWND window = switcher->window();
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, Top());
  EXPECT_EQ(rect.right, width_);
  EXPECT_EQ(rect.bottom, Top() + WindowHeight());
  EXPECT_TRUE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetForegroundWindow(), window);
  ASSERT_EQ(switcher->list().size(), 1u + kPrograms);

  // Below the last row of cells the window shows the programs' colour under the gradient.
  const int y = WindowHeight() - 3;
  const POINT below{width_ - 3, Top() + y};
  const COLORREF expected = Darkened(kProgramColour, y, WindowHeight());
  EXPECT_TRUE(Near(PaintedPixel(below), expected)) << std::hex << PaintedPixel(below) << " " << expected;
  const POINT upper{width_ - 3, Top() + 3};
  EXPECT_TRUE(Near(PaintedPixel(upper), Darkened(kProgramColour, 3, WindowHeight())));

  // Painted again, the picture taken at the first paint is drawn as it is, not darkened twice.
  InvalidateRect(window, nullptr, FALSE);
  // UpdateWindow paints at once, so the pixel read next comes from the second paint.
  UpdateWindow(window);
  EXPECT_TRUE(Near(PaintedPixel(below), expected));
}

// Every window here is of this one process, the Today screen's too: it is the first entry of the
// front window's process, so the selection starts there.
TEST_F(TaskSwitcherTest, SelectionFollowsTheKeysWithItsFrame) {
  const auto switcher = Open();
  ASSERT_EQ(switcher->list().size(), 7u);
  EXPECT_EQ(switcher->selected(), 0);
  EXPECT_TRUE(Framed(*switcher, 0));

  // From the first entry Left wraps to the last, 6, and Right wraps back to 0.
  Key(VK_LEFT);
  EXPECT_EQ(switcher->selected(), 6);
  Key(VK_RIGHT);
  EXPECT_EQ(switcher->selected(), 0);
  Key(VK_UP);
  // The lowest entry of the last column.
  const int columns = std::max(1, width_ / Scale(80, dpiX_));
  // With 3 columns the rows are 0 1 2, 3 4 5 and 6, and the sum gives (6 - 2) / 3 * 3 + 2 = 5.
  // With 4 columns it gives 3. From 7 columns on there is a single row and the answer is the last
  // entry; the sum would give 7, past the list, for 8 columns.
  const int expected = columns >= 7 ? 6 : (6 - (columns - 1)) / columns * columns + columns - 1;
  EXPECT_EQ(switcher->selected(), expected);
  EXPECT_TRUE(Framed(*switcher, static_cast<std::size_t>(expected)));
  EXPECT_FALSE(Framed(*switcher, 0));

  Key(VK_ESCAPE);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
}

TEST_F(TaskSwitcherTest, EnterActivatesTheSelectedProgramAndEnds) {
  const auto switcher = Open();
  Key(VK_LEFT);
  Key(VK_LEFT);
  ASSERT_EQ(switcher->selected(), 5);
  // Noted before Enter, while the switcher is still up. Two steps left from entry 0 wrap to 6 and
  // then 5.
  const HWND chosen = switcher->list()[5].window();
  Key(VK_RETURN);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
  EXPECT_EQ(GetForegroundWindow(), chosen);
}

TEST_F(TaskSwitcherTest, TapOnTheTodayScreenBringsTheDesktopProgramToTheFront) {
  const auto switcher = Open();
  const RECT cell = switcher->list()[0].cell;
  TapAt(POINT{(cell.left + cell.right) / 2, Top() + (cell.top + cell.bottom) / 2});
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
  // The entry shown is the Today screen, but the window that comes forward must be the desktop
  // program, not today_.
  EXPECT_EQ(GetForegroundWindow(), shell_);
}

TEST_F(TaskSwitcherTest, TapOnAProgramsCellBringsItToTheFront) {
  const auto switcher = Open();
  const RECT cell = switcher->list()[3].cell;
  const HWND chosen = switcher->list()[3].window();
  TapAt(POINT{(cell.left + cell.right) / 2, Top() + (cell.top + cell.bottom) / 2});
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
  EXPECT_EQ(GetForegroundWindow(), chosen);
}

TEST_F(TaskSwitcherTest, TapBesideTheCellsChangesNothing) {
  const auto switcher = Open();
  const int selected = switcher->selected();
  // The lower right corner, past the seventh cell. The second Pump lets a late message arrive, so
  // that a wrongly ended switcher would be noticed.
  TapAt(POINT{width_ - 3, Top() + WindowHeight() - 3});
  Pump();
  EXPECT_TRUE(IsWindow(switcher->window()));
  EXPECT_EQ(switcher->selected(), selected);
}

TEST_F(TaskSwitcherTest, AnotherWindowInFrontEndsIt) {
  const auto switcher = Open();
  SetForegroundWindow(programs_[0]);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
}

TEST_F(TaskSwitcherTest, SoftKeyExitEndsIt) {
  const auto switcher = Open();
  // Posted, not sent, so the command arrives through the message loop, and the switcher ends while
  // PumpUntil runs.
  PostMessage(switcher->window(), WM_COMMAND, ID_EXIT, 0);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(switcher->window()); }));
}

}  // namespace
}  // namespace tasks
