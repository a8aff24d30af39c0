// The hub's power thread: every broadcast refreshes the power status and dispatches the power
// event; a transition to suspend also dispatches the suspend event.
#include <gtest/gtest.h>

#include <atomic>

#include <pm.h>

#include "engine/events/system_event_hub.h"
#include "hardware/power_notifications.h"
#include "hub_test_support.h"

namespace {

using hub_test::Counting;
using hub_test::WaitFor;

TEST(PowerEventsTest, BroadcastsReachPowerListenersAndOnlySuspendTransitionsReachSuspendListeners) {
  StartSystemMonitors();
  std::atomic<int> power{0}, suspend{0};
  SubscribeSystemEvent(kEventPowerStatus, Counting(power));
  SubscribeSystemEvent(kEventSuspend, Counting(suspend));

  ASSERT_EQ(ce::BroadcastPowerEvent(PBT_RESUME, 0, u""), 1);
  ASSERT_TRUE(WaitFor([&] { return power == 1; }));
  ASSERT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_SUSPEND, u"suspend"), 1);
  ASSERT_TRUE(WaitFor([&] { return power == 2 && suspend == 1; }));
  ASSERT_EQ(ce::BroadcastPowerEvent(PBT_TRANSITION, POWER_STATE_ON, u"on"), 1);
  ASSERT_TRUE(WaitFor([&] { return power == 3; }));
  EXPECT_EQ(suspend, 1);

  // Stopped, the hub has given up its request: no broadcast finds it.
  StopSystemMonitors();
  EXPECT_EQ(ce::BroadcastPowerEvent(PBT_RESUME, 0, u""), 0);
}

}  // namespace
