/*
 * Checks that registry changes reach notification callbacks with the right data, and that none
 * arrives when none is due. The tests register a Recorder, change a value, and wait for the
 * expected count before looking at what was recorded. To show that nothing was reported, a test
 * calls WatchMarker at its start and Settle after the change: the marker's own notification proves
 * that the earlier change has been dealt with. The last test reads values directly through the
 * one-call functions and uses no notification.
 */
#include <gmock/gmock.h>

#include <cstring>

#include "kernel/registry/tests/notify_recorder.h"
#include "kernel/registry/tests/registry_test_util.h"
#include "regext.h"

namespace {

using namespace registry_test;

constexpr LONG kSuccess = ERROR_SUCCESS;

// Adds a marker watch for tests that must show an absence. They wait for a later change to be
// reported, which is both quicker and surer than sleeping for a guessed time.
class RegistryNotify : public RegistryTest {
 protected:
  // Writes "Marker" and waits for its watch: every change made before it has been looked at.
  void Settle() {
    // The data must differ on each call, because writing the same value again does not notify.
    // marker_ runs 1, 2, ... and so is also the number of marker notifications to wait for.
    ASSERT_EQ(SetDword(base(), u"Marker", ++marker_), kSuccess);
    ASSERT_TRUE(marker_recorder_.WaitFor(marker_));
  }

  // Must be called before Settle, which would otherwise wait for a notification that nothing
  // delivers.
  void WatchMarker() {
    ASSERT_EQ(marker_recorder_.Watch(HKEY_CURRENT_USER, path().c_str(), u"Marker",
                                     marker_watch_.out()),
              S_OK);
  }

 private:
  // Declared before the watch and therefore destroyed after it, so the callback's target outlives
  // the watch object.
  Recorder marker_recorder_;
  Notify marker_watch_;
  DWORD marker_ = 0;
};

// Gives the value's bytes in memory order, the form in which a notification carries a DWORD.
std::vector<BYTE> DwordBytes(DWORD value) {
  std::vector<BYTE> bytes(sizeof(value));
  std::memcpy(bytes.data(), &value, sizeof(value));
  return bytes;
}

TEST_F(RegistryNotify, CallbackReceivesTheNewDataOfAChangedValue) {
  ASSERT_EQ(SetDword(base(), u"Count", 1), kSuccess);
  Recorder recorder;
  Notify notify;
  // The watch names the value in lower case, so matching must ignore case here too.
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, path().c_str(), u"count", notify.out()), S_OK);
  ASSERT_EQ(SetDword(base(), u"Count", 2), kSuccess);
  ASSERT_TRUE(recorder.WaitFor(1));
  const auto seen = recorder.notifications();
  EXPECT_EQ(seen[0].handle, notify.get());
  EXPECT_EQ(seen[0].data, DwordBytes(2));
}

TEST_F(RegistryNotify, WatchOfAMissingValueFiresWhenItIsCreatedAndWhenItIsDeleted) {
  Recorder recorder;
  Notify notify;
  const std::u16string sub = path() + u"\\Later";
  // Neither the key nor the value exists yet, and the watch must be accepted all the same.
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, sub.c_str(), u"Value", notify.out()), S_OK);
  Key later;
  ASSERT_EQ(Create(base(), u"Later", later), kSuccess);
  ASSERT_EQ(SetDword(later.get(), u"Value", 9), kSuccess);
  // Waiting here keeps the two changes apart, so the creation is reported with its data before the
  // delete follows.
  ASSERT_TRUE(recorder.WaitFor(1));
  ASSERT_EQ(RegDeleteKey(base(), u"Later"), kSuccess);
  ASSERT_TRUE(recorder.WaitFor(2));
  const auto seen = recorder.notifications();
  // The first entry already holds 9, so creating the empty key did not notify by itself.
  EXPECT_EQ(seen[0].data, DwordBytes(9));
  EXPECT_EQ(seen[1].data, std::nullopt);
}

TEST_F(RegistryNotify, WritingTheSameValueAgainDoesNotNotify) {
  WatchMarker();
  ASSERT_EQ(SetString(base(), u"Name", u"same"), kSuccess);
  Recorder recorder;
  Notify notify;
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, path().c_str(), u"Name", notify.out()), S_OK);
  ASSERT_EQ(SetString(base(), u"Name", u"same"), kSuccess);
  Settle();
  // The marker was written after the repeated value, so a notification for the repeat would have
  // been counted by now.
  EXPECT_EQ(recorder.count(), 0u);
  // Shows that the watch was working, so the zero above was not the silence of a dead one.
  ASSERT_EQ(SetString(base(), u"Name", u"other"), kSuccess);
  EXPECT_TRUE(recorder.WaitFor(1));
}

TEST_F(RegistryNotify, AClosedNotificationIsNotCalledAgain) {
  WatchMarker();
  Recorder recorder;
  Notify notify;
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, path().c_str(), u"Value", notify.out()), S_OK);
  // The handle is taken out of its owner because it is closed by hand here.
  EXPECT_EQ(RegistryCloseNotification(notify.release()), S_OK);
  ASSERT_EQ(SetDword(base(), u"Value", 1), kSuccess);
  Settle();
  EXPECT_EQ(recorder.count(), 0u);
  EXPECT_EQ(RegistryCloseNotification(reinterpret_cast<HREGNOTIFY>(0x1234)), E_INVALIDARG);
}

// The last watch closed from inside its own callback ends the notification thread; a new watch
// starts another.
TEST_F(RegistryNotify, ACallbackMayCloseItsOwnNotification) {
  struct Closer {
    static void Callback(HREGNOTIFY handle, DWORD_PTR user_data, const PBYTE data, const UINT size) {
      // Closes first and records second. Once WaitFor returns, the close has already happened, so
      // the check on the handle in the test cannot run ahead of it.
      RegistryCloseNotification(handle);
      Recorder::Callback(handle, user_data, data, size);
    }
  };
  Recorder recorder;
  for (DWORD round = 1; round <= 2; ++round) {
    HREGNOTIFY handle = nullptr;
    ASSERT_EQ(RegistryNotifyCallback(HKEY_CURRENT_USER, path().c_str(), u"Value",
                                     &Closer::Callback, reinterpret_cast<DWORD_PTR>(&recorder),
                                     nullptr, &handle),
              S_OK);
    // The value outlives the round, so the second round must write something else (2 after 1) to
    // cause a notification.
    ASSERT_EQ(SetDword(base(), u"Value", round), kSuccess);
    ASSERT_TRUE(recorder.WaitFor(round));
    EXPECT_EQ(RegistryCloseNotification(handle), E_INVALIDARG);  // already closed by the callback
  }
  EXPECT_EQ(recorder.count(), 2u);
}

TEST_F(RegistryNotify, KeyWatchFiresForAnyValueOfTheKey) {
  Recorder recorder;
  Notify notify;
  // A null value name watches the key's values as a whole.
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, path().c_str(), nullptr, notify.out()), S_OK);
  ASSERT_EQ(SetDword(base(), u"One", 1), kSuccess);
  ASSERT_TRUE(recorder.WaitFor(1));
  ASSERT_EQ(SetString(base(), u"Two", u"2"), kSuccess);
  ASSERT_TRUE(recorder.WaitFor(2));
}

TEST_F(RegistryNotify, ConditionSelectsTheChangesThatNotify) {
  WatchMarker();
  NOTIFICATIONCONDITION condition{};
  // Notifies when the value, after masking, is greater than 5.
  condition.ctComparisonType = REG_CT_GREATER;
  condition.TargetValue.dw = 5;
  condition.dwMask = 0xFF;
  Recorder recorder;
  Notify notify;
  ASSERT_EQ(recorder.Watch(HKEY_CURRENT_USER, path().c_str(), u"Level", notify.out(), &condition),
            S_OK);
  // Unmasked, 0x103 is 259 and would pass the comparison, so silence shows that the mask is
  // applied first.
  ASSERT_EQ(SetDword(base(), u"Level", 0x103), kSuccess);  // masked: 3
  Settle();
  EXPECT_EQ(recorder.count(), 0u);
  ASSERT_EQ(SetDword(base(), u"Level", 6), kSuccess);
  ASSERT_TRUE(recorder.WaitFor(1));
  EXPECT_EQ(recorder.notifications()[0].data, DwordBytes(6));
}

TEST_F(RegistryNotify, BrokerReadsOneValueOfAKey) {
  ASSERT_EQ(SetDword(base(), u"Count", 12), kSuccess);
  ASSERT_EQ(SetString(base(), u"Name", u"Operator"), kSuccess);
  DWORD number = 0;
  EXPECT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, path().c_str(), u"count", &number), S_OK);
  EXPECT_EQ(number, 12u);
  EXPECT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, path().c_str(), u"Missing", &number),
            HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  // A value of the wrong type is refused, not converted: a string read as a number here, a number
  // read as a string below.
  EXPECT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, path().c_str(), u"Name", &number), E_INVALIDARG);

  char16_t text[16];
  EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, path().c_str(), u"Name", text, 16), S_OK);
  EXPECT_EQ(std::u16string(text), u"Operator");
  // The size is in characters and must include the terminator: Operator has 8, so 8 is one too
  // few.
  EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, path().c_str(), u"Name", text, 8),
            HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, path().c_str(), u"Count", text, 16),
            E_INVALIDARG);
}

}  // namespace
