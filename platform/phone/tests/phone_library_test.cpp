// "phone.dll" as programs use it: loaded by name, the make-call entry taken by its ordinal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "ce/phone.h"
#include "kernel/device/device_root.h"
#include "phone/call_log_store.h"
#include "phone/phone_state.h"
#include "windows.h"

namespace phone_test {
namespace {

using OpenLog = HRESULT (*)(HANDLE*);
using CloseLog = HRESULT (*)(HANDLE);
using GetEntry = HRESULT (*)(HANDLE, PCALLLOGENTRY);
using SeekLog = HRESULT (*)(HANDLE, CALLLOGSEEK, DWORD, LPDWORD);

// The call screen runs on a thread of its own; its effects are waited for.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the deadline, so one that already holds succeeds without a
  // sleep; otherwise it is tried about every 10 ms for 10 seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class PhoneLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto windows = ce::DeviceFsRoot() / "Windows";
    std::filesystem::create_directories(windows);
    // Every test copies the library again, and without overwrite_existing the copy left by the
    // test before would make copy_file throw. It must be in place before LoadLibrary looks for it
    // by its bare name.
    std::filesystem::copy_file(PHONE_LIBRARY, windows / "phone.dll", std::filesystem::copy_options::overwrite_existing);
    RegDeleteKey(HKEY_CURRENT_USER, ce::phone::kCallLogKey);
    library_ = LoadLibrary(u"phone.dll");
    ASSERT_NE(library_, nullptr) << GetLastError();
    // MAKEINTRESOURCE passes the ordinal in place of a name pointer, so this also checks the
    // library's ordinal table.
    make_call_ = reinterpret_cast<PFN_PHONEMAKECALL>(GetProcAddress(library_, MAKEINTRESOURCE(kPhoneMakeCallOrdinal)));
    ASSERT_NE(make_call_, nullptr);
  }
  // The library stays loaded, as programs keep it: a call's thread runs its code.
  HMODULE library_ = nullptr;
  PFN_PHONEMAKECALL make_call_ = nullptr;

  // Looks up an export by name; `F` must match the export's real signature, since the cast checks
  // nothing.
  template <class F>
  F Entry(LPCWSTR name) {
    return reinterpret_cast<F>(GetProcAddress(library_, name));
  }
};

TEST_F(PhoneLibraryTest, MakeCallRefusesABadRecord) {
  PHONEMAKECALLINFO info{};
  // One byte short with all else valid, so the size alone causes the refusal. The size is put
  // right before the empty number is tried.
  info.cbSize = sizeof info - 1;
  info.dwFlags = PMCF_DEFAULT;
  info.pszDestAddress = u"5550100";
  EXPECT_EQ(make_call_(&info), static_cast<LONG>(ERROR_INVALID_PARAMETER));
  info.cbSize = sizeof info;
  info.pszDestAddress = u"";
  EXPECT_EQ(make_call_(&info), static_cast<LONG>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(make_call_(nullptr), static_cast<LONG>(ERROR_INVALID_PARAMETER));
  // A refused call must not leave the status saying that a call is up.
  EXPECT_FALSE(ce::phone::CallInProgress());
}

TEST_F(PhoneLibraryTest, CallShowsItsScreenUntilTheEndKey) {
  PHONEMAKECALLINFO info{sizeof(PHONEMAKECALLINFO), PMCF_DEFAULT, u"5550100", nullptr, nullptr, nullptr};
  ASSERT_EQ(make_call_(&info), 0);
  // No wait is needed: the status is set and the screen shows before the make-call entry returns.
  EXPECT_TRUE(ce::phone::CallInProgress());
  EXPECT_EQ(make_call_(&info), static_cast<LONG>(ERROR_BUSY)) << "one call at a time";
  const HWND screen = FindWindow(u"MorvixCallScreen", nullptr);
  ASSERT_NE(screen, nullptr);
  RECT rect{};
  GetWindowRect(screen, &rect);
  EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom - rect.top, GetSystemMetrics(SM_CYSCREEN));

  // The window belongs to another thread, so the key is posted to its queue and the test then
  // waits for the status bit to clear.
  PostMessage(screen, WM_KEYDOWN, VK_F4, 0);
  EXPECT_TRUE(WaitFor([] { return !ce::phone::CallInProgress(); }));
  const auto calls = ce::phone::ReadCallLog();
  ASSERT_FALSE(calls.empty());
  // The log is newest first, so entry 0 is the call just made.
  EXPECT_EQ(calls[0].kind, ce::phone::CallKind::kOutgoing);
  EXPECT_EQ(calls[0].number, u"5550100");
}

TEST_F(PhoneLibraryTest, CallLogListsMissedCallsNewestFirst) {
  // SetUp cleared the log, so these two calls are all it holds: "222" at position 0 and "111" at
  // position 1.
  ASSERT_TRUE(ce::phone::RecordMissedCall(u"111"));
  ASSERT_TRUE(ce::phone::RecordMissedCall(u"222"));
  const auto open = Entry<OpenLog>(u"PhoneOpenCallLog");
  const auto close = Entry<CloseLog>(u"PhoneCloseCallLog");
  const auto get = Entry<GetEntry>(u"PhoneGetCallLogEntry");
  const auto seek = Entry<SeekLog>(u"PhoneSeekCallLog");
  ASSERT_TRUE(open && close && get && seek);

  HANDLE log = nullptr;
  ASSERT_EQ(open(&log), S_OK);
  CALLLOGENTRY entry{};
  entry.cbSize = sizeof entry;
  // Each read moves the position on by one, so the same call made again gives the next entry.
  ASSERT_EQ(get(log, &entry), S_OK);
  EXPECT_EQ(std::u16string(entry.pszNumber), u"222");
  EXPECT_EQ(entry.iom, IOM_MISSED);
  EXPECT_FALSE(entry.fOutgoing);
  ASSERT_EQ(get(log, &entry), S_OK);
  EXPECT_EQ(std::u16string(entry.pszNumber), u"111");
  // Past the last entry the answer is S_FALSE, which is a success code; a loop that tests only for
  // failure would not stop here.
  EXPECT_EQ(get(log, &entry), S_FALSE);

  DWORD position = 99;
  // Counts back from the end: two entries less one gives position 1, so the next read returns
  // "111" again.
  ASSERT_EQ(seek(log, CALLLOGSEEK_END, 1, &position), S_OK);
  EXPECT_EQ(position, 1u);
  ASSERT_EQ(get(log, &entry), S_OK);
  EXPECT_EQ(std::u16string(entry.pszNumber), u"111");
  // Position 3 lies beyond the two entries, so the seek is refused.
  EXPECT_EQ(seek(log, CALLLOGSEEK_BEGINNING, 3, &position), E_INVALIDARG);
  // As with the make-call record, a wrong size is refused.
  entry.cbSize = 4;
  EXPECT_EQ(get(log, &entry), E_INVALIDARG);
  EXPECT_EQ(close(log), S_OK);
  // A closed handle is no longer accepted, so closing it again reports an error.
  EXPECT_EQ(close(log), E_INVALIDARG);
}

}  // namespace
}  // namespace phone_test
