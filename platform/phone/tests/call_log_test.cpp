/*
 * Checks the call log, the missed-call count and the status bits against the registry itself. Each
 * test begins with the log and state keys deleted, adds calls through the phone functions and
 * reads them back with ReadCallLog or straight from the registry. Some tests write registry values
 * by hand, to damage an entry or to set a status bit the code must leave alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "ce/registry.h"
#include "ce/registry_broker.h"
#include "phone/call_log_store.h"
#include "phone/phone_state.h"
#include "phone/registry_key.h"

namespace phone_test {
namespace {

using ce::phone::CallKind;
using ce::phone::CallRecord;

class CallLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The results are ignored because a key may not exist yet. Clearing the log also makes ids
    // start from 1, which the tests below count on.
    RegDeleteKey(HKEY_CURRENT_USER, ce::phone::kCallLogKey);
    RegDeleteKey(HKEY_CURRENT_USER, ce::phone::kPhoneStateKey);
    RegDeleteKey(HKEY_LOCAL_MACHINE, ce::phone::kPhoneStateKey);
  }
  // The times are bare tick counts, with the end one tick after the start: a start of 10 gives an
  // end of 11.
  static CallRecord Call(CallKind kind, std::u16string number, DWORD start) {
    CallRecord call;
    call.kind = kind;
    call.number = std::move(number);
    call.start = FILETIME{start, 0};
    call.end = FILETIME{start + 1, 0};
    return call;
  }
};

TEST_F(CallLogTest, CallsReadBackNewestFirstWithTheirEnds) {
  const auto first = ce::phone::AppendCall(Call(CallKind::kOutgoing, u"5550001", 10));
  const auto second = ce::phone::AppendCall(Call(CallKind::kMissed, u"5550002", 20));
  ASSERT_NE(first, 0u);
  // Later calls get higher ids.
  ASSERT_GT(second, first);
  ASSERT_TRUE(ce::phone::SetCallEnd(first, FILETIME{99, 1}));
  // No entry has this id, so there is no end to set.
  EXPECT_FALSE(ce::phone::SetCallEnd(second + 100, FILETIME{1, 1}));

  const auto calls = ce::phone::ReadCallLog();
  ASSERT_EQ(calls.size(), 2u);
  // The second call comes first although it was added last, and changing the first call's end did
  // not move it.
  EXPECT_EQ(calls[0].number, u"5550002");
  EXPECT_EQ(calls[0].kind, CallKind::kMissed);
  EXPECT_EQ(calls[1].number, u"5550001");
  EXPECT_EQ(calls[1].end.dwLowDateTime, 99u);
  EXPECT_EQ(calls[1].end.dwHighDateTime, 1u);
}

TEST_F(CallLogTest, OldestCallsGoBeyondTheLimit) {
  // Three calls more than the log holds. Ids run from 1 to kMaxCalls + 3, so dropping 1, 2 and 3
  // leaves 4 as the oldest, at the back of the list.
  for (std::size_t i = 0; i < ce::phone::kMaxCalls + 3; ++i)
    ASSERT_NE(ce::phone::AppendCall(Call(CallKind::kIncoming, u"n" + std::u16string(1, u'a' + i % 26), 1)), 0u);
  const auto calls = ce::phone::ReadCallLog();
  ASSERT_EQ(calls.size(), ce::phone::kMaxCalls);
  EXPECT_EQ(calls.back().id, 4u) << "the first three went";
}

TEST_F(CallLogTest, DamagedEntriesAreSkipped) {
  ASSERT_NE(ce::phone::AppendCall(Call(CallKind::kOutgoing, u"5550001", 10)), 0u);
  const auto damaged = ce::phone::AppendCall(Call(CallKind::kOutgoing, u"5550002", 20));
  // An entry's key name is its id in eight digits, so id 2 becomes "00000002". Adding a single
  // digit works only for ids up to 9, which holds here because the log was just cleared.
  const std::u16string path = std::u16string(ce::phone::kCallLogKey) + u"\\0000000" + char16_t(u'0' + damaged);
  const auto entry = ce::phone::RegistryKey::Open(HKEY_CURRENT_USER, path.c_str());
  ASSERT_TRUE(entry);
  // A FILETIME takes eight bytes, so three cannot be a start time.
  const BYTE short_time[3] = {1, 2, 3};
  ASSERT_EQ(RegSetValueEx(entry.get(), u"Start", 0, REG_BINARY, short_time, sizeof short_time), ERROR_SUCCESS);
  // No call kind has this number, so the third entry is damaged in a different way from the
  // second.
  const DWORD bad_kind = 77;
  const auto other = ce::phone::AppendCall(Call(CallKind::kOutgoing, u"5550003", 30));
  const std::u16string other_path = std::u16string(ce::phone::kCallLogKey) + u"\\0000000" + char16_t(u'0' + other);
  const auto other_entry = ce::phone::RegistryKey::Open(HKEY_CURRENT_USER, other_path.c_str());
  ASSERT_EQ(RegSetValueEx(other_entry.get(), u"Kind", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&bad_kind),
                          sizeof bad_kind),
            ERROR_SUCCESS);

  const auto calls = ce::phone::ReadCallLog();
  // Only the untouched first call is left; the damaged ones neither appear nor make the read fail.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].number, u"5550001");
}

TEST_F(CallLogTest, MissedCallGoesIntoTheLogAndBothCounts) {
  ASSERT_TRUE(ce::phone::RecordMissedCall(u"5551234"));
  ASSERT_TRUE(ce::phone::RecordMissedCall(u"5559876"));
  EXPECT_EQ(ce::phone::MissedCallCount(), 2u);
  DWORD user_count = 0;
  // MissedCallCount does not look at the HKCU copy, so it is read here directly.
  ASSERT_EQ(RegistryGetDWORD(HKEY_CURRENT_USER, ce::phone::kPhoneStateKey, ce::phone::kMissedCallCountValue,
                             &user_count),
            S_OK);
  EXPECT_EQ(user_count, 2u);
  const auto calls = ce::phone::ReadCallLog();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].number, u"5559876");
  EXPECT_EQ(calls[0].kind, CallKind::kMissed);
}

TEST_F(CallLogTest, CallInProgressKeepsTheOtherStatusBits) {
  // Stands for a status bit that belongs to something else. During the call the status is
  // 0x20000010, afterwards 0x10 again.
  const DWORD radio_off = 0x10;
  const auto key = ce::phone::RegistryKey::Create(HKEY_LOCAL_MACHINE, ce::phone::kPhoneStateKey);
  ASSERT_EQ(RegSetValueEx(key.get(), ce::phone::kPhoneStatusValue, 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&radio_off), sizeof radio_off),
            ERROR_SUCCESS);
  ASSERT_TRUE(ce::phone::SetCallInProgress(true));
  DWORD status = 0;
  ASSERT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, ce::phone::kPhoneStateKey, ce::phone::kPhoneStatusValue, &status),
            S_OK);
  EXPECT_EQ(status, radio_off | ce::phone::kCallInProgressBit);
  ASSERT_TRUE(ce::phone::SetCallInProgress(false));
  ASSERT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, ce::phone::kPhoneStateKey, ce::phone::kPhoneStatusValue, &status),
            S_OK);
  EXPECT_EQ(status, radio_off);
}

}  // namespace
}  // namespace phone_test
