/*
 * Checks timers by setting short ones and running the queue until they fire. A timer without a
 * procedure ends as a WM_TIMER in the Recorder, while one with a procedure ends in
 * RecordTimerProc, which appends to g_proc_calls. That list outlives a test, so the tests that
 * read it clear it first.
 */
#include <chrono>

#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using TimerTest = WindowTest;
using Clock = std::chrono::steady_clock;

std::vector<std::pair<HWND, UINT_PTR>> g_proc_calls;

void CALLBACK RecordTimerProc(HWND hwnd, UINT msg, UINT_PTR id, DWORD) {
  if (msg == WM_TIMER) g_proc_calls.emplace_back(hwnd, id);
}

TEST_F(TimerTest, WindowTimerPostsWmTimerWithItsIdWhileTheQueueSleeps) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  Pump();
  // Cut to 32 bits this id would become 0, so the comparisons below would show the loss.
  const UINT_PTR id = UINT_PTR{1} << 40;  // ids are pointer-sized
  ASSERT_EQ(SetTimer(hwnd, id, 30, nullptr), id);
  const auto start = Clock::now();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  // Five milliseconds of slack below the 30 asked for allow for coarse timing.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(25));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.hwnd, hwnd);
  EXPECT_EQ(msg.wParam, id);
  DispatchMessage(&msg);
  ASSERT_EQ(Recorder::Get().Of(WM_TIMER).size(), 1u);
  EXPECT_TRUE(KillTimer(hwnd, id));
  EXPECT_FALSE(KillTimer(hwnd, id));
}

TEST_F(TimerTest, SettingTheSameIdReplacesTheTimer) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  ASSERT_EQ(SetTimer(hwnd, 5, 10000, nullptr), 5u);
  ASSERT_EQ(SetTimer(hwnd, 5, 20, nullptr), 5u);
  ASSERT_TRUE(PumpUntil([] { return !Recorder::Get().Of(WM_TIMER).empty(); }));
  KillTimer(hwnd, 5);
  // A replaced timer does not fire twice: one timer, one id.
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(TimerTest, ThreadTimersGetNewIdsAndCallTheirProcedure) {
  g_proc_calls.clear();
  // Without a window the id passed in is not used and a new one is returned. Passing a returned id
  // again, as below, replaces that timer and keeps its id.
  const UINT_PTR first = SetTimer(nullptr, 0, 10, &RecordTimerProc);
  const UINT_PTR second = SetTimer(nullptr, 0, 10, &RecordTimerProc);
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_EQ(SetTimer(nullptr, first, 10, &RecordTimerProc), first);
  // Both calls may come from the same timer, so the loop accepts either id.
  ASSERT_TRUE(PumpUntil([] { return g_proc_calls.size() >= 2; }));
  for (const auto& [hwnd, id] : g_proc_calls) {
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_TRUE(id == first || id == second);
  }
  EXPECT_TRUE(KillTimer(nullptr, first));
  EXPECT_TRUE(KillTimer(nullptr, second));
}

TEST_F(TimerTest, WindowTimerWithProcedureCallsItInsteadOfTheWindow) {
  g_proc_calls.clear();
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  ASSERT_EQ(SetTimer(hwnd, 3, 10, &RecordTimerProc), 3u);
  ASSERT_TRUE(PumpUntil([] { return !g_proc_calls.empty(); }));
  EXPECT_EQ(g_proc_calls[0], std::make_pair(hwnd, UINT_PTR{3}));
  EXPECT_TRUE(Recorder::Get().Of(WM_TIMER).empty());
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  SetTimer(hwnd, 1, 10, nullptr);
  DestroyWindow(hwnd);
  // 40 ms is four periods, so a surviving timer would have ended the wait early.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 40, QS_TIMER), WAIT_TIMEOUT);
}

}  // namespace
}  // namespace ce::gwes::testing
