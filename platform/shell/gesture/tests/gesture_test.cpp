#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "aygshell.h"
#include "testing/input_injection.h"
#include "windows.h"

namespace {

using ce::testing::InjectPen;
using ce::testing::Pump;
using ce::testing::PumpUntil;

constexpr DWORD kNoResult = 0xFFFFFFFF;
constexpr COLORREF kWindowColour = RGB(0xFF, 0xFF, 0xFF);

std::atomic<bool> g_recognising{false};
std::atomic<DWORD> g_result{kNoResult};
DWORD g_flags = SHRG_RETURNCMD;
DWORD g_busy_ms = 0;  // how long the window's thread is busy before it looks at a press
POINT g_down{};       // where the window heard the press, in its client coordinates

LRESULT CALLBACK PadProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(kWindowColour);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      SHRGINFO info{sizeof(SHRGINFO), hwnd, {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, g_flags};
      g_down = info.ptDown;
      Sleep(g_busy_ms);
      g_recognising = true;
      g_result = SHRecognizeGesture(&info);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, msg, wp, lp);
  }
}

struct Press {
  int held_ms;
  int moved_by;  // pixels the pen moves right after the first 50 ms; 0: it stays
  DWORD flags;
  DWORD expected;
};

class GestureTest : public ::testing::TestWithParam<Press> {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = PadProc;
      wc.lpszClassName = u"GesturePad";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    pad_ = CreateWindowEx(0, u"GesturePad", u"Pad", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                          GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(pad_, nullptr);
    SetForegroundWindow(pad_);
    Pump();
    g_recognising = false;
    g_result = kNoResult;
    g_busy_ms = 0;
  }
  void TearDown() override { DestroyWindow(pad_); }

  HWND pad_ = nullptr;
};

// The press begins once the window sees the pen go down; the stylus is lifted after the hold.
TEST_P(GestureTest, HoldIsAContextMenuAndATapOrAMoveIsNot) {
  const Press press = GetParam();
  g_flags = press.flags;
  const POINT at{100, 120};
  std::thread stylus([&] {
    InjectPen(MOUSEEVENTF_LEFTDOWN, at);
    while (!g_recognising) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    if (press.moved_by) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      InjectPen(0, {at.x + press.moved_by, at.y});
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(press.held_ms));
    InjectPen(MOUSEEVENTF_LEFTUP, {at.x + press.moved_by, at.y});
  });
  const bool done = PumpUntil([] { return g_result != kNoResult; });
  stylus.join();
  ASSERT_TRUE(done);
  EXPECT_EQ(g_result.load(), press.expected);
  Pump();
  // The circle is gone once the gesture is over.
  HDC screen = GetDC(nullptr);
  const COLORREF above = GetPixel(screen, at.x, at.y - 24);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(above & 0xF8F8F8, kWindowColour & 0xF8F8F8);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, GestureTest,
    ::testing::Values(Press{600, 0, SHRG_RETURNCMD, GN_CONTEXTMENU}, Press{100, 0, SHRG_RETURNCMD, 0},
                      Press{600, 2, SHRG_RETURNCMD, GN_CONTEXTMENU}, Press{600, 30, SHRG_RETURNCMD, 0},
                      Press{600, 0, SHRG_RETURNCMD | SHRG_NOANIMATION, GN_CONTEXTMENU},
                      Press{700, 0, SHRG_RETURNCMD | SHRG_LONGDELAY, 0}));

struct LatePress {
  int held_ms;
  DWORD expected;
};

class LateGestureTest : public GestureTest {
 protected:
  // The stylus goes down at `at`, `meanwhile` runs, and the stylus lifts `held_ms` after going
  // down, while the window's thread is busy for a second before it looks at the press.
  void PressWhileBusy(const LatePress& press, POINT at, const std::function<void()>& meanwhile) {
    g_flags = SHRG_RETURNCMD;
    g_busy_ms = 1000;
    g_result = kNoResult;
    InjectPen(MOUSEEVENTF_LEFTDOWN, at);
    const auto down = std::chrono::steady_clock::now();
    meanwhile();
    std::thread stylus([&] {
      std::this_thread::sleep_until(down + std::chrono::milliseconds(press.held_ms));
      InjectPen(MOUSEEVENTF_LEFTUP, at);
    });
    const bool done = PumpUntil([] { return g_result != kNoResult; });
    stylus.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(g_result.load(), press.expected);
  }
};

// The window's thread is busy when the stylus goes down and lifts: it sees the press with the lift
// already queued behind it, and tells the hold from the tap by how long the stylus was down.
TEST_F(LateGestureTest, APressSeenLateIsTimedFromTheStylusGoingDown) {
  for (const LatePress press : {LatePress{700, GN_CONTEXTMENU}, LatePress{100, 0}}) {
    SCOPED_TRACE(press.held_ms);
    PressWhileBusy(press, {100, 120}, [] {});
    Pump();
  }
}

// The window moves down (making room for a bar) while its thread is busy, with the press and the
// lift queued: the press names the touched place in the window where it now lies, and the hold is
// still timed from the stylus going down.
TEST_F(LateGestureTest, APressTakenAfterItsWindowMovedIsTimedFromTheStylusGoingDown) {
  constexpr int kMovedBy = 26;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const POINT at{100, 120};
  for (const LatePress press : {LatePress{700, GN_CONTEXTMENU}, LatePress{100, 0}}) {
    SCOPED_TRACE(press.held_ms);
    ASSERT_TRUE(SetWindowPos(pad_, nullptr, 0, 0, width, height, SWP_NOZORDER));
    Pump();
    PressWhileBusy(press, at, [&] {
      EXPECT_TRUE(SetWindowPos(pad_, nullptr, 0, kMovedBy, width, height - kMovedBy, SWP_NOZORDER));
    });
    EXPECT_EQ(g_down.x, at.x);
    EXPECT_EQ(g_down.y, at.y - kMovedBy);
    Pump();
  }
}

// A recognition whose press the thread did not take from its queue (sent straight to the window)
// is timed from when it starts: neither an earlier press at the same point, already recognised,
// nor the lift queued just before it makes it a hold.
TEST_F(LateGestureTest, APressNotTakenFromTheQueueIsTimedFromNow) {
  const POINT at{100, 120};
  InjectPen(MOUSEEVENTF_LEFTDOWN, at);
  InjectPen(MOUSEEVENTF_LEFTUP, at);
  ASSERT_TRUE(PumpUntil([] { return g_result != kNoResult; }));
  EXPECT_EQ(g_result.load(), 0u);
  Pump();
  Sleep(700);  // longer than a hold since that press

  g_result = kNoResult;
  PostMessage(pad_, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  SendMessage(pad_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(g_result.load(), 0u);
  Pump();
}

TEST(Gesture, RefusesAMissingWindow) {
  SHRGINFO info{sizeof(SHRGINFO), nullptr, {0, 0}, SHRG_RETURNCMD};
  EXPECT_EQ(SHRecognizeGesture(&info), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
