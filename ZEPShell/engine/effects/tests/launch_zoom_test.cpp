/*
 * Tests the coloured zoom shown when a program is launched, from the arithmetic of its growing
 * rectangles to the life of its window. The rectangle tests need no screen, while the window tests
 * use a fixture that sizes the screen and registers the window class first. They then call
 * LaunchZoom and follow the window through GetZoomWindow until its timer or a return to the front
 * closes it. The last test posts a message beforehand to see how the zoom's own message pump
 * treats a reload request.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/effects/launch_zoom.h"
#include "engine/effects/tests/effects_windows.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "gwes/server/window_server.h"

// Stands outside the unnamed namespace because the gtest comparison templates find it through
// RECT's own namespace, the global one.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

TEST(ZoomGrowth, GrowsFromTheCentreTwoPixelsASideKeepingTheScreensProportions) {
  // The first rectangle reaches one pixel to each side of the centre and its height follows the
  // screen, rounded up: 320 / 240 = 1.33 gives 2 rows each way, so 158 to 162. At two pixels a
  // side, 60 fills take the left edge from 119 to 119 - 59 * 2 = 1.
  const struct {
    int width, height;
    std::size_t fills;
    RECT first;
  } cases[] = {
      {240, 320, 60, {119, 158, 121, 162}},
      {480, 640, 120, {239, 318, 241, 322}},
      {320, 240, 80, {159, 119, 161, 121}},
  };
  for (const auto& c : cases) {
    const std::vector<RECT> rects = ZoomGrowthRectangles(c.width, c.height);
    ASSERT_EQ(rects.size(), c.fills) << c.width;
    EXPECT_EQ(rects.front(), c.first);
    for (std::size_t i = 1; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].left, rects[i - 1].left - 2);
      EXPECT_EQ(rects[i].right, rects[i - 1].right + 2);
      EXPECT_EQ(rects[i].bottom - c.height / 2, c.height / 2 - rects[i].top) << "centred vertically";
    }
    EXPECT_LE(rects.back().left, 1);
  }
}

// A zero or negative size must give an empty list, not a rectangle with its sides swapped.
TEST(ZoomGrowth, EmptyScreenGrowsNothing) {
  EXPECT_TRUE(ZoomGrowthRectangles(0, 320).empty());
  EXPECT_TRUE(ZoomGrowthRectangles(240, 0).empty());
  EXPECT_TRUE(ZoomGrowthRectangles(-2, 320).empty());
}

COLORREF ScreenPixel(int x, int y) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

class LaunchZoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ce::gwes::Server().ResizeScreen(240, 320);
    RegisterZoomWindowClass();
  }
  // The window has to go before its class, as a class with a living window cannot be unregistered.
  // A zoom that closed itself leaves GetZoomWindow null and nothing to destroy.
  void TearDown() override {
    if (HWND zoom = GetZoomWindow()) DestroyWindow(zoom);
    effects_testing::DispatchPending();
    UnregisterZoomWindowClass();
  }
};

TEST_F(LaunchZoomTest, ZoomFillsTheScreenInItsColourAndClosesOnItsTimer) {
  LaunchZoom(RGB(255, 0, 0), 240, 320);
  const HWND zoom = GetZoomWindow();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(FindWindow(kZoomWindowClass, nullptr), zoom);
  EXPECT_EQ(GetForegroundWindow(), zoom);
  // The corners matter: the growth rectangles for 240 x 320 end at left 1 and right 239, so they
  // do not reach columns 0 and 239.
  for (const auto& [x, y] : {std::pair{0, 0}, {120, 160}, {239, 319}}) EXPECT_EQ(ScreenPixel(x, y), RGB(255, 0, 0));

  // SendMessage returns after the window has handled the message, so the result can be checked at
  // once without waiting for a real timer.
  SendMessage(zoom, WM_TIMER, kZoomCloseTimer + 1, 0);
  EXPECT_TRUE(IsWindow(zoom)) << "only its own timer closes it";
  SendMessage(zoom, WM_TIMER, kZoomCloseTimer, 0);
  EXPECT_FALSE(IsWindow(zoom));
  EXPECT_EQ(GetZoomWindow(), nullptr);
}

TEST_F(LaunchZoomTest, ZoomInFrontAgainAfterTheProgramWentClosesAtOnce) {
  LaunchZoom(RGB(255, 255, 255), 240, 320);
  const HWND zoom = GetZoomWindow();
  ASSERT_NE(zoom, nullptr);
  // The launched program takes the front, and closes before the zoom's timer.
  {
    // The inner scope destroys the program's window at its end, which leaves the zoom to be
    // brought to the front again.
    const effects_testing::TestWindow program(RECT{0, 0, 240, 320});
    ASSERT_NE(program.get(), nullptr);
    SetForegroundWindow(program.get());
    effects_testing::DispatchPending();
    EXPECT_TRUE(IsWindow(zoom)) << "it stays behind the program while that one starts";
  }
  SetForegroundWindow(zoom);
  effects_testing::DispatchPending();
  EXPECT_FALSE(IsWindow(zoom));
  EXPECT_EQ(GetZoomWindow(), nullptr);
}

// The second launch replaces the handle GetZoomWindow returns, so the first window has to close
// through a timer of its own.
TEST_F(LaunchZoomTest, EachZoomWindowClosesItselfThreeSecondsAfterItOpened) {
  using Clock = std::chrono::steady_clock;
  const auto opened = Clock::now();
  LaunchZoom(RGB(0, 0, 255), 240, 320);
  const HWND first = GetZoomWindow();
  LaunchZoom(RGB(0, 255, 0), 240, 320);
  const HWND second = GetZoomWindow();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);

  MSG message;
  while (IsWindow(first) || IsWindow(second)) {
    ASSERT_LT(Clock::now() - opened, std::chrono::seconds(6)) << "a zoom window outlived its timer";
    // Wakes after 100 ms even when no message comes, so the six-second limit above is still
    // checked if a timer never fires.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
  }
  EXPECT_GE(Clock::now() - opened, std::chrono::milliseconds(kZoomLifetimeMs - 100));
  EXPECT_EQ(GetZoomWindow(), nullptr);
}

// A reload request arriving while the zoom hands out messages: it must wait, as under a dialog,
// for the zoom to return, since the launching item is still on the stack.
struct ReloadProbe {
  // Stays -1 if the request is never delivered, which tells that case from a depth of 0.
  int depthSeen = -1;
  bool ranAtOnce = false;
  bool ran = false;
};
// Global because the window procedure is a plain function and has no other way to reach the test's
// state.
ReloadProbe g_probe;
constexpr UINT kReloadRequest = WM_APP + 7;

LRESULT CALLBACK ReloadProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kReloadRequest) return DefWindowProc(window, message, wParam, lParam);
  g_probe.depthSeen = foundation::dialogs::ModalLoop::Depth();
  foundation::dialogs::ModalLoop::CloseAll([] { g_probe.ran = true; });
  // Copied straight after CloseAll returns, so true would mean that the callback ran inside the
  // call instead of being put off.
  g_probe.ranAtOnce = g_probe.ran;
  return 0;
}

TEST_F(LaunchZoomTest, AReloadPostedBeforeTheZoomWaitsUntilItReturns) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ReloadProbeProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = u"ZoomReloadProbe";
  RegisterClass(&wc);
  const HWND probe = CreateWindowEx(0, u"ZoomReloadProbe", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                    GetModuleHandle(nullptr), nullptr);
  ASSERT_NE(probe, nullptr);
  g_probe = {};
  // Posted, not sent, so it waits in the queue until a message pump runs; the first one to do so
  // is inside LaunchZoom.
  PostMessage(probe, kReloadRequest, 0, 0);
  LaunchZoom(RGB(255, 0, 0), 240, 320);
  EXPECT_EQ(g_probe.depthSeen, 1) << "the zoom's message pump counts as a modal loop";
  EXPECT_TRUE(g_probe.ran);
  EXPECT_FALSE(g_probe.ranAtOnce);
  EXPECT_EQ(foundation::dialogs::ModalLoop::Depth(), 0);
  EXPECT_FALSE(foundation::dialogs::ModalLoop::Closing());
  DestroyWindow(probe);
  UnregisterClass(u"ZoomReloadProbe", GetModuleHandle(nullptr));
}

}  // namespace
