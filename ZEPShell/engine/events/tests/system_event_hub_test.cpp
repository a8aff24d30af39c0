/*
 * Exercises the hub through its public functions: handles, call order, registry changes, page
 * name, memory refresh, removal, stopping and polling. Direct dispatches run the listeners on the
 * test's own thread, so their counts are checked at once; registry notifications arrive on another
 * thread and are awaited with WaitFor. The hub is one object for the whole process, so tests share
 * its state.
 */
#include "engine/events/system_event_hub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <regext.h>
#include <windows.h>

#include "hub_test_support.h"

namespace {

using hub_test::Counting;
using hub_test::WaitFor;

void WriteDword(HKEY root, const char16_t* key, const char16_t* value, DWORD data) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyEx(root, key, 0, nullptr, 0, 0, nullptr, &opened, nullptr), ERROR_SUCCESS);
  RegSetValueEx(opened, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

class SystemEventHubTest : public ::testing::Test {
 protected:
  // Drops the listeners a test leaves behind; they would otherwise keep their ids, and a later
  // test expecting 9001 would get a higher handle.
  void TearDown() override { StopSystemMonitors(); }
};

TEST_F(SystemEventHubTest, HandlesAreKindTimesThousandPlusTheLowestFreeId) {
  std::atomic<int> calls{0};
  EXPECT_EQ(SubscribeSystemEvent(kEventMissedCalls, Counting(calls)), 9001);
  EXPECT_EQ(SubscribeSystemEvent(kEventMissedCalls, Counting(calls)), 9002);
  EXPECT_EQ(SubscribeSystemEvent(kEventMissedCalls, Counting(calls)), 9003);
  // Ids 1 and 3 remain, so the next listener gets 2 and the one after it gets 4.
  UnsubscribeSystemEvent(9002);
  EXPECT_EQ(SubscribeSystemEvent(kEventMissedCalls, Counting(calls)), 9002);
  EXPECT_EQ(SubscribeSystemEvent(kEventMissedCalls, Counting(calls)), 9004);

  // This kind is 0, so its handles are the bare ids.
  EXPECT_EQ(SubscribeSystemEvent(kEventActiveSync, Counting(calls)), 1);
  EXPECT_EQ(SubscribeSystemEvent(kEventActiveSync, Counting(calls)), 2);
  EXPECT_EQ(SubscribeSystemEvent(kEventRefresh, Counting(calls)), 33001);
  // Kinds run from 0 to 33, so 34 and -1 lie just outside. The refusal value 0 cannot be mistaken
  // for a handle, because ids start at 1.
  EXPECT_EQ(SubscribeSystemEvent(34, Counting(calls)), 0);
  EXPECT_EQ(SubscribeSystemEvent(-1, Counting(calls)), 0);
}

TEST_F(SystemEventHubTest, DispatchCallsTheKindsListenersInOrderAndUnsubscribedOnesNoMore) {
  std::vector<int> order;
  std::atomic<int> first{0}, second{0}, other{0};
  SubscribeSystemEvent(kEventRefresh, Counting(first, [&] { order.push_back(1); }));
  const SystemEventHandle two = SubscribeSystemEvent(kEventRefresh, Counting(second, [&] { order.push_back(2); }));
  SubscribeSystemEvent(kEventPageName, Counting(other));
  FireRefreshEvent();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(other, 0);
  UnsubscribeSystemEvent(two);
  UnsubscribeSystemEvent(two);  // an unknown id changes nothing
  // Splits into kind 12345 and id 678; the kind is out of range.
  UnsubscribeSystemEvent(12345678);
  FireRefreshEvent();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST_F(SystemEventHubTest, PhoneStatusForSignalAlsoReachesSignalStrengthListeners) {
  std::vector<int> order;
  std::atomic<int> status{0}, signal{0};
  // Subscribed in the opposite order to the expected calls, so 15 before 18 must come from the
  // dispatch itself.
  SubscribeSystemEvent(kEventSignalStrength, Counting(signal, [&] { order.push_back(18); }));
  SubscribeSystemEvent(kEventPhoneStatusForSignal, Counting(status, [&] { order.push_back(15); }));
  DispatchSystemEvent(kEventPhoneStatusForSignal);
  EXPECT_EQ(order, (std::vector<int>{15, 18}));
  // The link runs one way: kind 18 alone leaves the status count at 1.
  DispatchSystemEvent(kEventSignalStrength);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(signal, 2);
}

TEST_F(SystemEventHubTest, ARegistryChangeReachesTheListenersOfItsKindFromBothRoots) {
  std::atomic<int> sms{0};
  const SystemEventHandle handle = SubscribeSystemEvent(kEventUnreadSms, Counting(sms));
  WriteDword(HKEY_LOCAL_MACHINE, u"System\\State\\Messages\\SMS\\Unread", u"Count", 3);
  // Waiting between the writes ties each step of the count to the change under one root.
  ASSERT_TRUE(WaitFor([&] { return sms >= 1; }));
  WriteDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\SMS\\Unread", u"Count", 4);
  ASSERT_TRUE(WaitFor([&] { return sms >= 2; }));

  // Once the kind has no listener its watches are gone; a new first listener watches again.
  UnsubscribeSystemEvent(handle);
  std::atomic<int> later{0};
  SubscribeSystemEvent(kEventUnreadSms, Counting(later));
  WriteDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\SMS\\Unread", u"Count", 5);
  ASSERT_TRUE(WaitFor([&] { return later >= 1; }));
  // The third write reached just the new listener.
  EXPECT_EQ(sms, 2);
}

TEST_F(SystemEventHubTest, AChangeOfThePhoneStatusNotifiesSignalListenersThatWatchNothingElse) {
  std::atomic<int> signal{0};
  SubscribeSystemEvent(kEventSignalStrength, Counting(signal));
  DWORD status = 0;
  RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", &status);
  // `status` stays 0 if the value is missing; adding 1 makes the written number differ from the
  // stored one, so the write is a change.
  WriteDword(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Status", status + 1);
  EXPECT_TRUE(WaitFor([&] { return signal >= 1; }));
}

TEST_F(SystemEventHubTest, PublishingTheSamePageNameTwiceDispatchesOnce) {
  std::atomic<int> calls{0};
  SubscribeSystemEvent(kEventPageName, Counting(calls));
  // The hub keeps the published name when it stops, so this name must differ from the one last
  // published in the process, or the first call dispatches nothing.
  PublishPageNameToHub(u"Home");
  PublishPageNameToHub(u"Home");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetPublishedPageName(), u"Home");
  // Differs in case alone, which is enough for the exact comparison.
  PublishPageNameToHub(u"home");
  EXPECT_EQ(calls, 2);
}

TEST_F(SystemEventHubTest, MemoryRefreshDispatchesMemoryThenTime) {
  std::vector<int> order;
  std::atomic<int> memory{0}, time{0};
  // Time is subscribed first, so the expected 19 before 7 cannot come from the order of
  // subscribing.
  SubscribeSystemEvent(kEventTime, Counting(time, [&] { order.push_back(7); }));
  SubscribeSystemEvent(kEventMemoryStatus, Counting(memory, [&] { order.push_back(19); }));
  RefreshMemoryStatus();
  EXPECT_EQ(order, (std::vector<int>{19, 7}));
}

TEST_F(SystemEventHubTest, AListenerMayUnsubscribeItselfWhileItIsCalled) {
  std::atomic<int> calls{0}, after{0};
  SystemEventHandle self = 0;
  // Captured by reference, because the handle is known only once the subscription returns; it is
  // read during the first dispatch.
  self = SubscribeSystemEvent(kEventRefresh, Counting(calls, [&] { UnsubscribeSystemEvent(self); }));
  SubscribeSystemEvent(kEventRefresh, Counting(after));
  // This dispatch copied both listeners before calling them, so `after` is reached although the
  // first one removes itself; the second dispatch finds `after` alone.
  FireRefreshEvent();
  FireRefreshEvent();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(after, 2);
}

// Counts destructions. Its destructor writes to the counter, so the counter must outlive the
// listener.
class Tracked : public IFunctor {
 public:
  explicit Tracked(std::atomic<int>& deleted) : deleted_(deleted) {}
  ~Tracked() override { ++deleted_; }
  void Invoke() override {}

 private:
  std::atomic<int>& deleted_;
};

TEST_F(SystemEventHubTest, StoppingDeletesEveryListenerAndNoEventReachesThemAfterwards) {
  StartSystemMonitors();
  std::atomic<int> deleted{0}, calls{0};
  SubscribeSystemEvent(kEventRefresh, std::make_unique<Tracked>(deleted));
  SubscribeSystemEvent(kEventUnreadMms, std::make_unique<Tracked>(deleted));
  SubscribeSystemEvent(kEventUnreadMms, Counting(calls));
  StopSystemMonitors();
  // Checked without waiting: both listeners are destroyed by the time StopSystemMonitors returns.
  EXPECT_EQ(deleted, 2);
  FireRefreshEvent();
  WriteDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\MMS\\Unread", u"Count", 9);
  // Gives the test something to wait for: once the witness is called, a change of the same value
  // has passed through the hub, and the stopped listener must still count 0.
  std::atomic<int> witness{0};
  SubscribeSystemEvent(kEventUnreadMms, Counting(witness));
  WriteDword(HKEY_CURRENT_USER, u"System\\State\\Messages\\MMS\\Unread", u"Count", 10);
  ASSERT_TRUE(WaitFor([&] { return witness >= 1; }));
  EXPECT_EQ(calls, 0);
}

TEST_F(SystemEventHubTest, MonitorsStartAgainAfterAStopAndStopPromptly) {
  for (int round = 0; round < 2; ++round) {
    StartSystemMonitors();
    StartSystemMonitors();
    const auto begun = std::chrono::steady_clock::now();
    StopSystemMonitors();
    // A turn of the poll thread lasts 5 s, so ending within 2 s shows that stopping does not wait
    // for the next turn.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(2));
  }
}

}  // namespace

namespace {

TEST_F(SystemEventHubTest, APollDispatchesTheRingerVolumeOnlyWhenItChanged) {
  // The level is 100 when the monitors start, so the 200 written afterwards is a change; the
  // second poll samples 200 again and dispatches nothing.
  WriteDword(HKEY_CURRENT_USER, u"ControlPanel\\Volume", u"Ringer", 100);
  StartSystemMonitors();
  WriteDword(HKEY_CURRENT_USER, u"ControlPanel\\Volume", u"Ringer", 200);
  std::atomic<int> ringer{0}, network{0};
  SubscribeSystemEvent(kEventRingerVolume, Counting(ringer));
  SubscribeSystemEvent(kEventNetworkConnection, Counting(network));
  // Called directly, so the test need not wait for the poll thread.
  PollDeviceState();
  EXPECT_EQ(ringer, 1);
  PollDeviceState();
  EXPECT_EQ(ringer, 1);
  EXPECT_EQ(network, 0);
}

}  // namespace
