/*
 * Checks that UiThreadFunctor moves a listener's work to the bound thread. The test thread binds
 * itself and empties the queue by hand with RunPostedUiWork, so no message loop is needed.
 */
#include "engine/events/ui_thread_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/events/system_event_hub.h"
#include "hub_test_support.h"

namespace {

using hub_test::Counting;

TEST(UiThreadWorkTest, AListenerDispatchedOnAnotherThreadRunsOnTheUiThread) {
  BindUiThread();
  std::atomic<int> calls{0};
  std::thread::id ranOn;
  const SystemEventHandle handle = SubscribeSystemEvent(
      kEventWifi, std::make_unique<UiThreadFunctor>(Counting(calls, [&] { ranOn = std::this_thread::get_id(); })));
  // Joined first, so the dispatch is over and a count of 0 means that the work was queued, not
  // run.
  std::thread([] { DispatchSystemEvent(kEventWifi); }).join();
  EXPECT_EQ(calls, 0);
  RunPostedUiWork();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());

  DispatchSystemEvent(kEventWifi);  // on the UI thread itself: at once
  EXPECT_EQ(calls, 2);
  UnsubscribeSystemEvent(handle);
}

TEST(UiThreadWorkTest, WorkPostedForAListenerRemovedSinceDoesNotRun) {
  BindUiThread();
  std::atomic<int> calls{0};
  const SystemEventHandle handle =
      SubscribeSystemEvent(kEventBluetooth, std::make_unique<UiThreadFunctor>(Counting(calls)));
  std::thread([] { DispatchSystemEvent(kEventBluetooth); }).join();
  // Frees the functor while its work is queued; the work holds just a weak reference and finds
  // nothing to call.
  UnsubscribeSystemEvent(handle);
  RunPostedUiWork();
  EXPECT_EQ(calls, 0);
}

}  // namespace
