/*
 * Drives the notification calls from outside, with a real sink window and injected taps, and
 * checks what the user and the sink would notice. SinkProc appends each WM_NOTIFY to g_heard,
 * which the tests read after pumping messages. The fixture prepares one notification with id 5,
 * which a test may alter before adding it, and clears g_heard so that counts start from zero.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "aygshell.h"
#include "shell/notify/notification_bubble.h"
#include "testing/input_injection.h"
#include "windows.h"

namespace {

using ce::testing::InjectTap;
using ce::testing::Pump;
using ce::testing::PumpUntil;

constexpr CLSID kClass = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
// kClass as StringFromGUID2 writes it, with each of the last eight bytes padded to two digits.
constexpr char16_t kClassText[] = u"{12345678-1234-5678-0102-030405060708}";
constexpr LPARAM kCookie = 77;

struct Heard {
  UINT code;
  UINT_PTR id;
  LPARAM lparam;
};
std::vector<Heard> g_heard;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NOTIFY) {
    // The structure belongs to the sender and is valid only during the call, so the fields are
    // copied out.
    const auto* info = reinterpret_cast<const NMSHN*>(lp);
    g_heard.push_back({info->hdr.code, info->hdr.idFrom, info->lParam});
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Gives nullopt both when the key cannot be opened and when the value is absent, which is the
// state after the last notification is removed.
std::optional<std::u16string> BrokerClass() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"System\\State\\Shell\\Notifications\\Active", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  WCHAR text[64] = {};
  // One character is held back from the zeroed buffer, so the text ends in a terminator whatever
  // was stored.
  DWORD bytes = sizeof(text) - sizeof(WCHAR);
  const LONG result = RegQueryValueEx(key, u"CLSID", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &bytes);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return std::nullopt;
  return std::u16string(text);
}

std::vector<UINT> Codes() {
  std::vector<UINT> codes;
  for (const Heard& heard : g_heard) codes.push_back(heard.code);
  return codes;
}

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The class outlives each test, and registering the same name twice fails, so it is done once
    // for the process.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = SinkProc;
      wc.lpszClassName = u"NotificationSink";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    sink_ = CreateWindowEx(0, u"NotificationSink", u"Sink", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_heard.clear();
    data_.cbStruct = sizeof(data_);
    data_.dwID = 5;
    data_.npPriority = SHNP_INFORM;
    data_.clsid = kClass;
    data_.hwndSink = sink_;
    data_.pszTitle = u"Battery";
    data_.pszHTML = u"<html><body>Battery is <b>low</b> &amp; falling</body></html>";
    data_.lParam = kCookie;
  }
  void TearDown() override {
    // The result is ignored because a test may have removed the notification itself. It goes
    // before the sink is destroyed, and the pump then clears messages still queued, so that
    // nothing leaks into the next test.
    SHNotificationRemove(&kClass, 5);
    DestroyWindow(sink_);
    Pump();
  }

  HWND sink_ = nullptr;
  SHNOTIFICATIONDATA data_{};
};

TEST_F(NotificationTest, BubbleShowsAndTheSinkGetsTheTap) {
  ASSERT_EQ(SHNotificationAdd(&data_), ERROR_SUCCESS);
  Pump();
  HWND bubble = ce::shell::NotificationBubble();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(IsWindowVisible(bubble));
  EXPECT_EQ(Codes(), std::vector<UINT>{SHNN_SHOW});
  EXPECT_EQ(BrokerClass(), std::u16string(kClassText));

  RECT rect{};
  GetWindowRect(bubble, &rect);
  // Ten pixels from the left and halfway down lies on the text, well away from the button in the
  // lower right corner, so the tap activates.
  InjectTap({rect.left + 10, rect.top + (rect.bottom - rect.top) / 2});
  ASSERT_TRUE(PumpUntil([] { return g_heard.size() == 2; }));
  EXPECT_EQ(g_heard[1].code, SHNN_ACTIVATE);
  EXPECT_EQ(g_heard[1].id, 5u);
  EXPECT_EQ(g_heard[1].lparam, kCookie);
}

TEST_F(NotificationTest, DismissHidesTheBubbleAndKeepsTheNotification) {
  ASSERT_EQ(SHNotificationAdd(&data_), ERROR_SUCCESS);
  HWND bubble = ce::shell::NotificationBubble();
  RECT rect{};
  GetWindowRect(bubble, &rect);
  // At 96 dpi the button spans 4 to 64 pixels from the right edge and 4 to 24 from the bottom, so
  // 12 and 12 land inside it.
  InjectTap({rect.right - 12, rect.bottom - 12});
  ASSERT_TRUE(PumpUntil([] { return g_heard.size() == 2; }));
  EXPECT_EQ(g_heard[1].code, SHNN_DISMISS);
  EXPECT_FALSE(IsWindowVisible(bubble));
  // A dismissal only closes the bubble: the notification still counts and the registry still names
  // its class until it is removed.
  EXPECT_EQ(ce::shell::ActiveNotificationCount(), 1);
  EXPECT_EQ(BrokerClass(), std::u16string(kClassText));

  EXPECT_EQ(SHNotificationRemove(&kClass, 5), ERROR_SUCCESS);
  EXPECT_EQ(ce::shell::ActiveNotificationCount(), 0);
  EXPECT_FALSE(BrokerClass().has_value());
}

TEST_F(NotificationTest, DurationEndsTheBubbleAsATimeout) {
  // One second, so the wait below has to outlast a 1000 ms timer. No tap is injected, which leaves
  // the timer as the source of the second message.
  data_.csDuration = 1;
  ASSERT_EQ(SHNotificationAdd(&data_), ERROR_SUCCESS);
  ASSERT_TRUE(PumpUntil([] { return g_heard.size() == 2; }));
  EXPECT_EQ(g_heard[1].code, SHNN_DISMISS);
  EXPECT_FALSE(IsWindowVisible(ce::shell::NotificationBubble()));
}

// Without the device's task bar to hold its icon, a notification straight to the tray is kept
// and shown nowhere.
TEST_F(NotificationTest, StraightToTrayShowsNoBubble) {
  data_.grfFlags = SHNF_STRAIGHTTOTRAY | SHNF_SILENT;
  ASSERT_EQ(SHNotificationAdd(&data_), ERROR_SUCCESS);
  Pump();
  const HWND bubble = ce::shell::NotificationBubble();
  // The window may be left over from an earlier test, since it is hidden and not destroyed, so
  // either no window or a hidden one will do.
  EXPECT_TRUE(!bubble || !IsWindowVisible(bubble));
  EXPECT_TRUE(g_heard.empty()) << "the sink was told of a bubble";
  SHNOTIFICATIONDATA read{};
  read.cbStruct = sizeof(read);
  EXPECT_EQ(SHNotificationGetData(&kClass, 5, &read), ERROR_SUCCESS);
}

TEST_F(NotificationTest, AddTwiceUpdateAndGetData) {
  ASSERT_EQ(SHNotificationAdd(&data_), ERROR_SUCCESS);
  EXPECT_EQ(SHNotificationAdd(&data_), ERROR_ALREADY_EXISTS);
  SHNOTIFICATIONDATA change = data_;
  change.csDuration = 30;
  // Changed on purpose without its mask bit, so the later check of grfFlags shows that the update
  // ignores it.
  change.grfFlags = SHNF_CRITICAL;
  ASSERT_EQ(SHNotificationUpdate(SHNUM_DURATION, &change), ERROR_SUCCESS);
  SHNOTIFICATIONDATA read{};
  read.cbStruct = sizeof(read);
  ASSERT_EQ(SHNotificationGetData(&kClass, 5, &read), ERROR_SUCCESS);
  EXPECT_EQ(read.csDuration, 30u);
  EXPECT_EQ(read.grfFlags, 0u) << "only the masked fields change";
  EXPECT_EQ(read.hwndSink, sink_);
  EXPECT_EQ(read.lParam, kCookie);
  // The same class with another id is a different notification.
  EXPECT_EQ(SHNotificationGetData(&kClass, 6, &read), ERROR_NOT_FOUND);
  EXPECT_EQ(SHNotificationRemove(&kClass, 6), ERROR_NOT_FOUND);
}

TEST(NotificationText, TagsGoAndEntitiesAreDecoded) {
  // The decoded "<b>" must survive, which shows that tags are removed from the source and not from
  // the decoded text.
  EXPECT_EQ(ce::shell::PlainText(u"<p>a &lt;b&gt; &amp; c</p>"), u"a <b> & c");
  EXPECT_EQ(ce::shell::PlainText(u"plain & simple"), u"plain & simple");
  EXPECT_EQ(ce::shell::PlainText(u"<unclosed"), u"");
}

}  // namespace
