/*
 * Checks how messages travel: posted ones through a thread's queue, sent ones within a thread and
 * across threads, with timeouts, broadcasts, registered names and waits. Windows log what they get
 * in the shared Recorder, and a test can give a message its own answer with Recorder::Handle; that
 * handler runs on the thread owning the window. UiThread supplies a second thread that pumps.
 * Since a sender waits for its answer, tests that cross threads depend on the receiver pumping,
 * and those that block a receiver on purpose must release it before they end.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "window_test_support.h"

namespace ce::gwes::testing {
namespace {

using MessageTest = WindowTest;

// A window on a thread of its own that pumps until the test ends.
class UiThread {
 public:
  // Returns only once the window exists and its handle and thread id are stored, so a test can use
  // both at once.
  UiThread() {
    thread_ = std::thread([this] {
      hwnd_ = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
      thread_id_ = GetWindowThreadProcessId(hwnd_, nullptr);
      // Set last: it publishes the two plain fields written before it to the constructing thread.
      ready_ = true;
      MSG msg;
      while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
    });
    while (!ready_) std::this_thread::yield();
  }
  ~UiThread() {
    // Ends the GetMessage loop on the other thread, after which the thread function returns and
    // can be joined.
    PostThreadMessage(thread_id_, WM_QUIT, 0, 0);
    PostMessage(hwnd_, WM_CLOSE, 0, 0);
    // Waits for a handler that is still running, so a test that holds one up must let it go before
    // this object is destroyed.
    thread_.join();
  }
  // Neither value changes after the constructor, so other threads can read them without a lock.
  HWND hwnd() const { return hwnd_; }
  DWORD thread_id() const { return thread_id_; }

 private:
  std::atomic<bool> ready_{false};
  HWND hwnd_ = nullptr;
  DWORD thread_id_ = 0;
  // Started in the constructor's body, when the fields its function writes are already
  // initialised.
  std::thread thread_;
};

TEST_F(MessageTest, PostedMessagesArriveInOrder) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  // wParam carries the sequence number, by which the loop below tells the order.
  for (UINT i = 0; i < 5; ++i) ASSERT_TRUE(PostMessage(hwnd, WM_USER, i, 0));
  MSG msg;
  for (UINT i = 0; i < 5; ++i) {
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, WM_USER);
    EXPECT_EQ(msg.wParam, i);
  }
  // The window is not visible, so no WM_PAINT turns up to keep the queue from being empty.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageTest, PeekFiltersByRangeAndWindowAndCanLeaveTheMessage) {
  HWND a = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  HWND b = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  PostMessage(a, WM_USER + 1, 0, 0);
  PostMessage(b, WM_USER + 2, 0, 0);
  PostMessage(a, WM_USER + 3, 0, 0);
  MSG msg;
  // The range passes over WM_USER + 1 and finds b's message, which PM_NOREMOVE leaves in place.
  ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 2, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
  // The same range, limited to window a: b's message is still there but does not match, so the
  // third one is taken. What remains comes out in the order of posting, first WM_USER + 1, then
  // WM_USER + 2.
  ASSERT_TRUE(PeekMessage(&msg, a, WM_USER + 2, WM_USER + 3, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 2u);
}

TEST_F(MessageTest, QuitComesOnlyAfterThePostedMessages) {
  // Asked for before the other message is posted, yet delivered after it: the quit request waits
  // until no posted message is left.
  PostQuitMessage(3);
  PostThreadMessage(GetWindowThreadProcessId(MakeTopLevel({0, 0, 1, 1}, WS_POPUP), nullptr), WM_USER, 0, 0);
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER);
  // A message posted to a thread instead of a window carries no window handle.
  EXPECT_EQ(msg.hwnd, nullptr);
  // GetMessage returns FALSE for WM_QUIT, which ends the usual loop; wParam carries the exit code,
  // here 3.
  EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, SentMessagesRunBeforePostedOnes) {
  HWND mine = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  PostMessage(mine, WM_USER + 1, 0, 0);
  // SendMessage holds this thread until the owner of `mine` answers, so the send needs a thread of
  // its own.
  std::thread sender([&] { SendMessage(mine, WM_USER + 2, 0, 0); });
  // Once the sent message waits in the queue, one GetMessage runs it and returns the posted one.
  while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE)) std::this_thread::yield();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  DispatchMessage(&msg);
  sender.join();
  const auto order = Recorder::Get().MessagesOf(mine);
  // GetMessage never hands out the sent message; it shows only in the Recorder, where it must
  // stand before the posted one.
  const auto sent_at = std::find(order.begin(), order.end(), WM_USER + 2u);
  const auto posted_at = std::find(order.begin(), order.end(), WM_USER + 1u);
  ASSERT_NE(sent_at, order.end());
  EXPECT_TRUE(posted_at == order.end() || sent_at < posted_at);
}

TEST_F(MessageTest, ThreadsSendingToEachOtherInsideHandlersDoNotDeadlock) {
  UiThread other;
  HWND mine = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  // The other thread's window answers WM_USER + 10 by sending WM_USER + 11 back to ours.
  Recorder::Get().Handle(WM_USER + 10, [mine](HWND, WPARAM wp, LPARAM) {
    return SendMessage(mine, WM_USER + 11, wp, 0) + 1;
  });
  Recorder::Get().Handle(WM_USER + 11, [](HWND, WPARAM wp, LPARAM) { return static_cast<LRESULT>(wp * 2); });
  // While this thread waits for the answer, it has to run the WM_USER + 11 sent back to it. For i
  // = 3 that inner send gives 6 and the outer handler adds 1, so 7 comes back.
  for (WPARAM i = 1; i <= 20; ++i) EXPECT_EQ(SendMessage(other.hwnd(), WM_USER + 10, i, 0), LRESULT(i * 2 + 1));
  // And both directions at once: each thread sends to the other from inside a handler.
  Recorder::Get().Handle(WM_USER + 12, [&](HWND hwnd, WPARAM, LPARAM) {
    // The window that did not get the message is the target, so one handler serves both
    // directions. The inner send doubles 5, hence 10 on either side.
    HWND target = hwnd == mine ? other.hwnd() : mine;
    return SendMessage(target, WM_USER + 11, 5, 0);
  });
  std::atomic<bool> other_done{false};
  std::thread from_other([&] {
    EXPECT_EQ(SendMessage(other.hwnd(), WM_USER + 12, 0, 0), 10);
    other_done = true;
  });
  EXPECT_EQ(SendMessage(mine, WM_USER + 12, 0, 0), 10);
  // The other thread's handler sends to this thread's window: keep answering until it is done.
  ASSERT_TRUE(PumpUntil([&] { return other_done.load(); }));
  from_other.join();
}

TEST_F(MessageTest, SendMessageTimeoutGivesUpOnABusyReceiver) {
  UiThread other;
  std::atomic<bool> release{false};
  std::atomic<bool> busy{false};
  Recorder::Get().Handle(WM_USER + 20, [&](HWND, WPARAM, LPARAM) {
    busy = true;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return LRESULT{1};
  });
  // Posted, since sending it would hold up this thread as well. Waiting for `busy` makes sure that
  // the receiver is inside the handler when the timed send starts.
  PostMessage(other.hwnd(), WM_USER + 20, 0, 0);
  while (!busy) std::this_thread::yield();
  DWORD_PTR result = 99;
  EXPECT_EQ(SendMessageTimeout(other.hwnd(), WM_USER + 21, 0, 0, SMTO_NORMAL, 50, &result), 0);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  // The receiver leaves its handler and pumps again, so the second send gets its answer well
  // within 5000 ms.
  release = true;
  EXPECT_EQ(SendMessageTimeout(other.hwnd(), WM_USER + 22, 0, 0, SMTO_NORMAL, 5000, &result), TRUE);
}

TEST_F(MessageTest, TimedBroadcastEndsWithinItsTimeoutPastTwoHungWindows) {
  // A new window goes to the top of its band, so the first one made ends up lowest. A broadcast
  // that stopped at a hung window would not get to it.
  UiThread live;  // below the hung windows: they come first in the z-order
  UiThread hung_one;
  UiThread hung_two;
  std::atomic<bool> release{false};
  std::atomic<int> busy{0};
  Recorder::Get().Handle(WM_USER + 24, [&](HWND, WPARAM, LPARAM) {
    ++busy;
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return LRESULT{1};
  });
  PostMessage(hung_one.hwnd(), WM_USER + 24, 0, 0);
  PostMessage(hung_two.hwnd(), WM_USER + 24, 0, 0);
  while (busy < 2) std::this_thread::yield();

  // One window after another, each with the whole timeout, would take twice as long.
  auto start = std::chrono::steady_clock::now();
  DWORD_PTR result = 99;
  EXPECT_TRUE(SendMessageTimeout(HWND_BROADCAST, WM_USER + 25, 7, 0, SMTO_ABORTIFHUNG, 1500, &result));
  // Two waits in a row would take 2 * 1500 = 3000 ms; the bound lies just under that and leaves
  // room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
  // The 99 from before the call is overwritten: a broadcast gives no single window's answer.
  EXPECT_EQ(result, 0u);
  // The window under the hung ones had it, and answered, before the call returned.
  const auto seen = Recorder::Get().Of(WM_USER + 25);
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const Seen& s) { return s.hwnd == live.hwnd(); }));
  // A plain broadcast gives up on hung windows too.
  start = std::chrono::steady_clock::now();
  SendMessage(HWND_BROADCAST, WM_USER + 26, 0, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(9));
  // Has to come before the UiThread destructors, whose joins wait for the two blocked handlers.
  release = true;
}

TEST_F(MessageTest, CopyDataReachesAnotherThreadAsACopy) {
  UiThread other;
  std::string received;
  Recorder::Get().Handle(WM_COPYDATA, [&](HWND, WPARAM, LPARAM lp) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    // The length is given because the data has no terminator: sizeof text - 1 is 7 bytes. The text
    // is copied out here, as the receiver may use the data only during the message.
    received.assign(static_cast<const char*>(data->lpData), data->cbData);
    return static_cast<LRESULT>(data->dwData);
  });
  char text[] = "payload";
  COPYDATASTRUCT data{77, sizeof text - 1, text};
  // The answer 77 is the dwData the handler read, so that field crossed the threads too.
  EXPECT_EQ(SendMessage(other.hwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 77);
  EXPECT_EQ(received, "payload");
}

TEST_F(MessageTest, InSendMessageTellsACrossThreadSendFromADirectCall) {
  UiThread other;
  // Starts as neither TRUE nor FALSE, so a handler that did not run would fail the check.
  std::atomic<int> in_send{-1};
  Recorder::Get().Handle(WM_USER + 30, [&](HWND, WPARAM, LPARAM) {
    in_send = InSendMessage();
    // Answers the sender right away, so it gets 9 and not the 1 returned afterwards. `in_send` is
    // stored first, because the sender may go on from here.
    ReplyMessage(9);
    return LRESULT{1};
  });
  EXPECT_EQ(SendMessage(other.hwnd(), WM_USER + 30, 0, 0), 9);
  EXPECT_EQ(in_send, TRUE);
  HWND mine = MakeTopLevel({0, 0, 1, 1}, WS_POPUP);
  // Within one thread the window procedure is called directly, so InSendMessage reports FALSE.
  SendMessage(mine, WM_USER + 30, 0, 0);
  EXPECT_EQ(in_send, FALSE);
}

TEST_F(MessageTest, PostThreadMessageReachesAThreadWithoutWindows) {
  std::atomic<DWORD> tid{0};
  std::atomic<UINT> got{0};
  std::thread worker([&] {
    MSG msg;
    // Looking at the queue once makes sure that it exists before another thread posts to it.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    // Stored after the queue exists: the test's thread posts as soon as it sees an id.
    tid = GetWindowThreadProcessId(MakeTopLevel({0, 0, 1, 1}, WS_POPUP), nullptr);
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
      if (!msg.hwnd) got = msg.message;
  });
  while (!tid) std::this_thread::yield();
  ASSERT_TRUE(PostThreadMessage(tid, WM_APP + 5, 0, 0));
  // Queued behind WM_APP + 5, so the worker takes that message before its loop ends.
  ASSERT_TRUE(PostThreadMessage(tid, WM_QUIT, 0, 0));
  worker.join();
  EXPECT_EQ(got, WM_APP + 5u);
}

TEST_F(MessageTest, RegisteredMessagesShareAnIdPerName) {
  const UINT a = RegisterWindowMessage(u"Morvix.Test.Message");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  // Differs only in case, so it must give the same id.
  EXPECT_EQ(RegisterWindowMessage(u"morvix.test.MESSAGE"), a);
  EXPECT_NE(RegisterWindowMessage(u"Morvix.Test.Other"), a);
}

TEST_F(MessageTest, TranslateMessageTypesTheKeysCharacter) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  // Built by hand and never queued, so the first message found below is the WM_CHAR that
  // TranslateMessage posted. No Shift is down, hence the small letter.
  MSG key{hwnd, WM_KEYDOWN, 'A', 0, 0, {}};
  ASSERT_TRUE(TranslateMessage(&key));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_CHAR);
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(u'a'));
  MSG arrow{hwnd, WM_KEYDOWN, VK_UP, 0, 0, {}};
  // An arrow key has no character, so nothing is translated and the result is FALSE.
  EXPECT_FALSE(TranslateMessage(&arrow));
}

TEST_F(MessageTest, MsgWaitWakesForAPostedMessageAndForAnObject) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10}, WS_POPUP);
  Pump();
  // With no message waiting and no object to watch, the wait runs out its 10 ms.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT), WAIT_TIMEOUT);
  std::thread poster([hwnd] { PostMessage(hwnd, WM_USER, 0, 0); });
  // The result for a message is WAIT_OBJECT_0 plus the number of objects; with none given, that is
  // WAIT_OBJECT_0 itself.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
  poster.join();
  Pump();
  // Manual reset: the event stays signalled after the first wait, which the later check with both
  // sources ready relies on.
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  std::thread setter([event] { SetEvent(event); });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT), WAIT_OBJECT_0);
  setter.join();
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE), WAIT_TIMEOUT);
  PostMessage(hwnd, WM_USER, 0, 0);
  // Both the event and a message are ready, and the object comes first. Once the event is reset,
  // the same call returns WAIT_OBJECT_0 + 1 for the message.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  CloseHandle(event);
}

// Each post or invalidation from another thread comes while the owner may be anywhere between
// its last look at the queue and its sleep: none of them may leave the owner asleep with work
// waiting. A stalled round is counted, then the owner is nudged so that the test ends.
TEST_F(MessageTest, PostsAndPaintsRacingTheOwnersSleepAlwaysWakeIt) {
  HWND hwnd = MakeTopLevel({0, 0, 10, 10});
  // Takes what is left from creating the window, such as its first paint, which would otherwise
  // count as a round.
  Pump();
  constexpr int kRounds = 20000;
  // Also the number of the round under way: the other thread starts the next one when this has
  // gone past its own.
  std::atomic<int> handled{0};
  std::atomic<int> stalls{0};
  std::thread other([&] {
    for (int round = 0; round < kRounds; ++round) {
      // Varying spins land the post at different points of the owner's way to its sleep.
      for (int spin = round % 97; spin > 0; --spin) std::atomic_signal_fence(std::memory_order_seq_cst);
      // Odd rounds invalidate and even ones post, so both ways of waking the owner are tried in
      // turn.
      if (round % 2) InvalidateRect(hwnd, nullptr, FALSE);
      else PostMessage(hwnd, WM_USER, 0, 0);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (handled.load() == round) {
        if (std::chrono::steady_clock::now() > deadline) {
          ++stalls;
          // WM_NULL wakes the owner but does not count as handled; the work that was stuck must
          // still be taken to finish the round.
          PostMessage(hwnd, WM_NULL, 0, 0);
          break;
        }
        std::this_thread::yield();
      }
      while (handled.load() == round) std::this_thread::yield();
    }
  });
  MSG msg;
  // The count is looked at first, so that after the last round the owner does not go to sleep with
  // nobody left to wake it.
  while (handled.load() < kRounds && GetMessage(&msg, nullptr, 0, 0) > 0) {
    DispatchMessage(&msg);
    // Counted after the dispatch, so a paint is done before the other thread starts its next
    // round.
    if (msg.message == WM_USER || msg.message == WM_PAINT) ++handled;
  }
  other.join();
  EXPECT_EQ(stalls.load(), 0);
}

TEST_F(MessageTest, WindowsOfAnEndedThreadAreGoneAndSendsToThemFail) {
  HWND orphan = nullptr;
  // The thread is joined at once, so it has ended, and `orphan` is written, before the checks
  // start.
  std::thread([&] { orphan = MakeTopLevel({0, 0, 1, 1}, WS_POPUP); }).join();
  EXPECT_FALSE(IsWindow(orphan));
  // Fails at once with 0 instead of waiting for an owner that can no longer answer.
  EXPECT_EQ(SendMessage(orphan, WM_USER, 0, 0), 0);
  EXPECT_FALSE(PostMessage(orphan, WM_USER, 0, 0));
}

}  // namespace
}  // namespace ce::gwes::testing
