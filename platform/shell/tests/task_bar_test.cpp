#include <fstream>
#include <sstream>
#include <string>

#include "ce/shell_dialogs.h"
#include "kernel/device/device_root.h"
#include "kernel/device/device_settings.h"
#include "shell/shell_colours.h"
#include "shell/taskbar/task_bar.h"
#include "shell/taskbar/task_bar_layout.h"
#include "shell_test_support.h"

namespace ce::shell::testing {
namespace {

constexpr COLORREF kBeneath = RGB(0, 0, 0);

class TaskBarTest : public ShellWindowTest {
 protected:
  void TearDown() override {
    ShellWindowTest::TearDown();
    SetDeviceSetting("screen.dpi", "192");
  }
};

int CountNear(const RECT& rect, COLORREF colour) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += SameColour(ScreenPixel({x, y}), colour) ? 1 : 0;
  return count;
}

std::string DeviceLog() {
  std::ifstream in(DeviceRunDir() / "device.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct BandCase {
  const char* dpi;
  int height;
};

class TaskBarBandTest : public TaskBarTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(TaskBarBandTest, BandAcrossTheTopScalesWithTheDpi) {
  SetDeviceSetting("screen.dpi", GetParam().dpi);
  FillScreen(kBeneath);
  HWND bar = Keep(CreateTaskBar());
  ASSERT_NE(bar, nullptr);
  Pump();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  RECT rect{};
  GetWindowRect(bar, &rect);
  EXPECT_EQ(rect.bottom - rect.top, GetParam().height);
  EXPECT_EQ(rect.right - rect.left, width);
  // Right of the start icon and left of the time: only the bar's own colour.
  const int x = GetParam().height + 2;
  EXPECT_TRUE(SameColour(ScreenPixel({x, 0}), kTaskBarBackground));
  EXPECT_TRUE(SameColour(ScreenPixel({x, GetParam().height - 1}), kTaskBarBackground));
  EXPECT_TRUE(SameColour(ScreenPixel({x, GetParam().height}), kBeneath));
  EXPECT_TRUE(SameColour(ScreenPixel({width - 1, GetParam().height - 1}), kTaskBarBackground));
}

INSTANTIATE_TEST_SUITE_P(Dpi, TaskBarBandTest, ::testing::Values(BandCase{"96", 26}, BandCase{"192", 52}),
                         [](const auto& info) { return std::string("At") + info.param.dpi; });

TEST_F(TaskBarTest, StaysAboveAWindowMadeLaterOverIt) {
  HWND bar = Keep(CreateTaskBar());
  HWND window = Keep(MakeColourWindow({0, 0, 480, 200}, RGB(255, 0, 0), u"Over"));
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  EXPECT_TRUE(SameColour(ScreenPixel({200, 10}), kTaskBarBackground));
  EXPECT_TRUE(SameColour(ScreenPixel({200, TaskBarHeight() + 10}), RGB(255, 0, 0)));
  EXPECT_NE(GetForegroundWindow(), bar);
}

TEST_F(TaskBarTest, ShowsTheForegroundWindowsTitle) {
  HWND bar = Keep(CreateTaskBar());
  HWND window = Keep(MakeColourWindow({0, 100, 480, 400}, RGB(0, 255, 0), u""));
  SetForegroundWindow(window);
  RefreshTaskBarTitle(bar);
  Pump();
  const TaskBarLayout layout = LayOutTaskBar(GetSystemMetrics(SM_CXSCREEN), TaskBarHeight());
  EXPECT_EQ(CountNear(layout.title, kTaskBarText), 0);
  SetWindowText(window, u"Calendar");
  PostMessage(bar, RegisterWindowMessage(kTaskBarTitleChangedMessage), 0, 0);
  Pump();
  EXPECT_GT(CountNear(layout.title, kTaskBarText), 20);
}

// Hidden for a full-screen window, the bar stays hidden while that program is in front and comes
// back when a window of another program takes the front; the program that hid it asks again.
TEST_F(TaskBarTest, HiddenForAFullScreenProgramShowsAgainForAnotherProgramInFront) {
  HWND bar = Keep(CreateTaskBar());
  HWND window = Keep(MakeColourWindow({0, 100, 480, 400}, RGB(0, 255, 0), u"Front"));
  SetForegroundWindow(window);
  const DWORD here = GetCurrentProcessId();
  ApplyTaskBarFullScreen(bar, SHFS_HIDETASKBAR, here);
  RefreshTaskBarTitle(bar);
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar)) << "the program that hid it is in front";

  // Another program hid it, and this one's window is in front now.
  ApplyTaskBarFullScreen(bar, SHFS_HIDETASKBAR, here + 1);
  EXPECT_FALSE(IsWindowVisible(bar));
  PostMessage(bar, RegisterWindowMessage(kTaskBarTitleChangedMessage), 0, 0);
  Pump();
  EXPECT_TRUE(IsWindowVisible(bar));
  EXPECT_TRUE(SameColour(ScreenPixel({TaskBarHeight() + 2, 0}), kTaskBarBackground));
}

// A title too long for the bar runs on to the volume icon when no notification takes the square
// before it: the room an absent icon leaves is the title's.
TEST_F(TaskBarTest, LongTitleUsesTheRoomOfAnAbsentNotificationIcon) {
  HWND bar = Keep(CreateTaskBar());
  HWND window = Keep(MakeColourWindow({0, 100, 480, 400}, RGB(0, 255, 0), u"Calendar Calendar Calendar Calendar"));
  SetForegroundWindow(window);
  RefreshTaskBarTitle(bar);
  Pump();
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = TaskBarHeight();
  const TaskBarLayout both = LayOutTaskBar(width, height, 2);
  const TaskBarLayout volume_only = LayOutTaskBar(width, height, 1);
  EXPECT_EQ(volume_only.title.right - both.title.right, height);
  EXPECT_GT(CountNear(RECT{both.title.right, 0, volume_only.title.right, height}, kTaskBarText), 10);
}

TEST_F(TaskBarTest, ShowsTheTime) {
  Keep(CreateTaskBar());
  Pump();
  const TaskBarLayout layout = LayOutTaskBar(GetSystemMetrics(SM_CXSCREEN), TaskBarHeight());
  EXPECT_GT(CountNear(layout.clock, kTaskBarText), 20);
}

TEST_F(TaskBarTest, PostedTapOnTheStartIconIsRecorded) {
  HWND bar = Keep(CreateTaskBar());
  const int middle = TaskBarHeight() / 2;
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle, middle));
  Pump();
  // Held down, the icon shows it.
  EXPECT_FALSE(SameColour(ScreenPixel({1, 1}), kTaskBarBackground));
  PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(middle, middle));
  Pump();
  EXPECT_TRUE(SameColour(ScreenPixel({1, 1}), kTaskBarBackground));
  EXPECT_NE(DeviceLog().find("taskbar: start"), std::string::npos);
}

TEST_F(TaskBarTest, PenLiftedAwayFromTheStartIconDoesNothing) {
  HWND bar = Keep(CreateTaskBar());
  const std::string before = DeviceLog();
  const int middle = TaskBarHeight() / 2;
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle, middle));
  PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(300, middle));
  Pump();
  EXPECT_EQ(DeviceLog(), before);
  EXPECT_NE(GetCapture(), bar);
}

// The window that last got IDOK, through the colour window's own procedure.
HWND g_accepted = nullptr;
WNDPROC g_colour_proc = nullptr;

LRESULT CALLBACK RecordOk(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) g_accepted = hwnd;
  return CallWindowProc(g_colour_proc, hwnd, msg, wp, lp);
}

class TaskBarDoneButtonTest : public TaskBarTest, public ::testing::WithParamInterface<BandCase> {};

// A window that asks for the "ok" button gets it in the time's place while it is in front; a tap
// there sends it IDOK; without the button the place shows the time and a tap there sends nothing.
TEST_P(TaskBarDoneButtonTest, OkTakesTheTimesPlaceForTheWindowThatAskedAndATapAcceptsIt) {
  SetDeviceSetting("screen.dpi", GetParam().dpi);
  HWND bar = Keep(CreateTaskBar());
  HWND window = Keep(MakeColourWindow({0, 100, 480, 400}, RGB(0, 255, 0), u"Open"));
  g_colour_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordOk)));
  g_accepted = nullptr;
  SetForegroundWindow(window);
  RefreshTaskBarTitle(bar);
  Pump();
  const int height = GetParam().height;
  const TaskBarLayout layout = LayOutTaskBar(GetSystemMetrics(SM_CXSCREEN), height);
  const POINT middle{layout.clock.right - height / 2, height / 2};
  const LPARAM at = MAKELPARAM(middle.x, middle.y);
  // "ok" is drawn in a frame at the right end of the time's place: its right side is a line.
  const int inset = height / 6;
  const RECT frame_side{layout.clock.right - inset - 1, 2 * inset, layout.clock.right - inset, height - 2 * inset};
  const int side_rows = frame_side.bottom - frame_side.top;
  ASSERT_GT(CountNear(layout.clock, kTaskBarText), 20);
  EXPECT_LT(CountNear(frame_side, kTaskBarText), side_rows);
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(bar, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(g_accepted, nullptr) << "the time is no button";

  ASSERT_TRUE(SHDoneButton(window, SHDB_SHOW));
  EXPECT_TRUE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
  Pump();
  EXPECT_EQ(CountNear(frame_side, kTaskBarText), side_rows);
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  Pump();
  EXPECT_EQ(g_accepted, nullptr) << "accepted before the stylus lifted";
  PostMessage(bar, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(g_accepted, window);
  EXPECT_NE(GetCapture(), bar);

  // Lifted away from the button: nothing is accepted.
  g_accepted = nullptr;
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(height + 4, height / 2));
  Pump();
  EXPECT_EQ(g_accepted, nullptr);

  ASSERT_TRUE(SHDoneButton(window, SHDB_HIDE));
  EXPECT_FALSE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
  Pump();
  EXPECT_LT(CountNear(frame_side, kTaskBarText), side_rows) << "the time is back";
  PostMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessage(bar, WM_LBUTTONUP, 0, at);
  Pump();
  EXPECT_EQ(g_accepted, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Dpi, TaskBarDoneButtonTest, ::testing::Values(BandCase{"96", 26}, BandCase{"192", 52}),
                         [](const auto& info) { return std::string("At") + info.param.dpi; });

struct LayoutCase {
  int width;
  int height;
};

class TaskBarLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TaskBarLayoutTest, PartsStayInsideTheBarInOrderWithoutOverlap) {
  const auto [width, height] = GetParam();
  const TaskBarLayout layout = LayOutTaskBar(width, height);
  EXPECT_EQ(layout.start_icon.left, 0);
  EXPECT_LE(layout.start_icon.right, layout.title.left);
  EXPECT_LE(layout.title.left, layout.title.right);
  EXPECT_LE(layout.title.right, layout.clock.left);
  EXPECT_EQ(layout.clock.right, width);
  for (const RECT& part : {layout.start_icon, layout.title, layout.clock}) {
    EXPECT_EQ(part.top, 0);
    EXPECT_EQ(part.bottom, height);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TaskBarLayoutTest,
                         ::testing::Values(LayoutCase{240, 26}, LayoutCase{480, 52}, LayoutCase{640, 52},
                                           LayoutCase{100, 26}, LayoutCase{20, 26}));

TEST(TaskBarLayout, StartIconIsASquareAtTheLeft) {
  const TaskBarLayout layout = LayOutTaskBar(480, 52);
  EXPECT_TRUE(PointIn(layout.start_icon, 0, 0));
  EXPECT_TRUE(PointIn(layout.start_icon, 51, 51));
  EXPECT_FALSE(PointIn(layout.start_icon, 52, 10));
  // The title runs from the start icon to the two squares of the shell's icons left of the time.
  EXPECT_GE(layout.title.right - layout.title.left, 100);
  EXPECT_LE(layout.title.right, layout.clock.left - 2 * 52);
}

TEST(TaskBarLayout, TrayIconsSitLeftOfTheShellsIconsNewestLeftmostAndTheTitleMakesRoom) {
  const TaskBarLayout layout = LayOutTaskBar(480, 52, 2, 2);
  const RECT newest = TrayIconSquare(layout, 0, 2);
  const RECT oldest = TrayIconSquare(layout, 1, 2);
  EXPECT_EQ(oldest.right, layout.clock.left - 2 * 52);
  EXPECT_EQ(newest.right, oldest.left);
  EXPECT_EQ(newest.right - newest.left, 52);
  EXPECT_EQ(newest.left, layout.tray.left);
  EXPECT_LE(layout.title.right, layout.tray.left);

  // Too narrow for them: the title keeps no room, and what does not fit lies left of the tray.
  const TaskBarLayout crowded = LayOutTaskBar(480, 52, 2, 5);
  EXPECT_EQ(crowded.title.right, crowded.title.left);
  EXPECT_LT(TrayIconSquare(crowded, 2, 5).left, crowded.tray.left);
  EXPECT_GE(TrayIconSquare(crowded, 3, 5).left, crowded.tray.left);
}

}  // namespace
}  // namespace ce::shell::testing
