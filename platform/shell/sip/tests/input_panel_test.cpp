/*
 * Drives the input panel through its public calls and simulated stylus taps, and checks the
 * outcome on real windows. FormProc answers an SPI_SETSIPINFO announcement by fitting its window
 * to the visible desktop and counting it in g_setting_changes, which SetUp clears. The fixture
 * supplies a form with a focused edit, while the SIPPREF tests build their own dialogs. Taps and
 * the control's reactions arrive through the message queue, so tests that depend on them pump
 * messages before they look at the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "aygshell.h"
#include "shell/sip/keyboard_layout.h"
#include "sipapi.h"
#include "windows.h"

namespace {

int g_setting_changes = 0;

// Handles what is queued now and returns without waiting for more.
void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Checks the condition before the deadline, then sleeps until input arrives or 20 ms pass, so a
// condition that changes without a message is noticed too. False after five seconds.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

// Fits its bottom to what the input panel leaves, as the system's dialogs do.
LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SETTINGCHANGE && wp == SPI_SETSIPINFO) {
    ++g_setting_changes;
    SIPINFO info{};
    info.cbSize = sizeof(info);
    SipGetInfo(&info);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MoveWindow(hwnd, rect.left, rect.top, rect.right - rect.left, info.rcVisibleDesktop.bottom - rect.top, TRUE);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// Turns a pixel into the 0 to 65535 scale of absolute mouse input, rounding up so that scaling
// back down lands on the same pixel. Pixel 1 of 240 is 273.07, giving 274, which maps back to
// 1.003; 273 would map to 0.9998 and so to pixel 0. The product is 64-bit because pixel 32768
// would overflow 32 bits.
DWORD Absolute(LONG pixel, int extent) {
  return static_cast<DWORD>((static_cast<long long>(pixel) * 65536 + extent - 1) / extent);
}

// Only queues the press and the release, both at the same point; the caller must pump before their
// effect can be seen.
void Tap(POINT at) {
  const DWORD x = Absolute(at.x, GetSystemMetrics(SM_CXSCREEN));
  const DWORD y = Absolute(at.y, GetSystemMetrics(SM_CYSCREEN));
  mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN, x, y, 0, 0);
  mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP, x, y, 0, 0);
}

std::u16string TextOf(HWND hwnd) {
  WCHAR text[64] = {};
  GetWindowText(hwnd, text, 64);
  return text;
}

class InputPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A class name can be registered once per process, while SetUp runs for each test.
    static const bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = FormProc;
      wc.lpszClassName = u"SipForm";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // The form starts out filling the work area, so its bottom can later be compared with
    // work_.bottom.
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work_, 0);
    form_ = CreateWindowEx(0, u"SipForm", u"Form", WS_POPUP | WS_VISIBLE, work_.left, work_.top,
                           work_.right - work_.left, work_.bottom - work_.top, nullptr, nullptr, nullptr, nullptr);
    edit_ = CreateWindowEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 4, 4, 200, 30, form_, nullptr, nullptr,
                           nullptr);
    ASSERT_NE(edit_, nullptr);
    SetForegroundWindow(form_);
    SetFocus(edit_);
    Pump();
    // Cleared last, so announcements handled during the set-up are not counted.
    g_setting_changes = 0;
  }
  void TearDown() override {
    // The panel outlives the form, so it is lowered here for the next test to start with it
    // hidden.
    SipShowIM(SIPF_OFF);
    DestroyWindow(form_);
    Pump();
  }

  // The screen point of a key of the shown panel.
  POINT KeyPoint(char16_t character) const {
    SIPINFO info{};
    info.cbSize = sizeof(info);
    SipGetInfo(&info);
    const RECT& panel = info.rcSipRect;
    for (const auto& key : ce::shell::KeyboardKeys()) {
      if (key.character != character) continue;
      const RECT rect = ce::shell::KeyRect(key, panel.right - panel.left, panel.bottom - panel.top);
      // KeyRect is relative to the panel, so the panel's screen origin is added to the middle of
      // the key. A character without a key falls through to the point 0, 0.
      return {panel.left + (rect.left + rect.right) / 2, panel.top + (rect.top + rect.bottom) / 2};
    }
    return {};
  }

  RECT work_{};
  HWND form_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(InputPanelTest, RaisingResizesTheFormAboveThePanelAndLoweringGivesTheRoomBack) {
  ASSERT_TRUE(SHSipPreference(form_, SIP_UP));
  // No pumping is needed: the announcement is sent, not posted, so the form has been resized when
  // SHSipPreference returns.
  EXPECT_EQ(g_setting_changes, 1);
  SIPINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_TRUE(info.fdwFlags & SIPF_ON);
  EXPECT_EQ(info.rcSipRect.bottom, work_.bottom);
  EXPECT_LT(info.rcSipRect.top, info.rcSipRect.bottom);
  RECT form{};
  GetWindowRect(form_, &form);
  EXPECT_EQ(form.bottom, info.rcSipRect.top);

  ASSERT_TRUE(SHSipPreference(form_, SIP_DOWN));
  EXPECT_EQ(g_setting_changes, 2);
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_FALSE(info.fdwFlags & SIPF_ON);
  GetWindowRect(form_, &form);
  EXPECT_EQ(form.bottom, work_.bottom);
}

TEST_F(InputPanelTest, TapsTypeIntoTheFocusWindow) {
  ASSERT_TRUE(SipShowIM(SIPF_ON));
  Pump();
  // Types a letter row and a space, then two backspaces that take away the space and the x,
  // leaving "hi".
  for (char16_t c : std::u16string_view(u"hix ")) Tap(KeyPoint(c));
  Tap(KeyPoint(u'\b'));
  Tap(KeyPoint(u'\b'));
  ASSERT_TRUE(PumpUntil([&] { return TextOf(edit_) == u"hi"; }));
  // The taps must not have moved the focus to the panel, or the keys would have had no edit to go
  // to.
  EXPECT_EQ(GetFocus(), edit_);
}

TEST_F(InputPanelTest, ShowingWhatIsShownAnnouncesNothing) {
  // The panel is already hidden here, so the call returns early with success.
  ASSERT_TRUE(SipShowIM(SIPF_OFF));
  EXPECT_EQ(g_setting_changes, 0);
}

TEST(SipInfo, RefusesAShortRecord) {
  SIPINFO info{};
  info.cbSize = sizeof(info) - 4;
  EXPECT_FALSE(SipGetInfo(&info));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

bool PanelUp() {
  SIPINFO info{};
  info.cbSize = sizeof(info);
  return SipGetInfo(&info) && (info.fdwFlags & SIPF_ON);
}

TEST(SipPreference, PanelIsUpWhileAnEditOfTheDialogHasTheFocus) {
  HWND parent = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 60, 200, 200, nullptr, nullptr, nullptr,
                               nullptr);
  SHINITDLGINFO init{SHIDIM_FLAGS, parent, SHIDIF_SIPDOWN};
  ASSERT_TRUE(SHInitDialog(&init));
  HWND first = CreateWindowEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
  HWND second =
      CreateWindowEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 30, 100, 20, parent, nullptr, nullptr, nullptr);
  HWND button =
      CreateWindowEx(0, u"BUTTON", u"Go", WS_CHILD | WS_VISIBLE, 0, 60, 100, 20, parent, nullptr, nullptr, nullptr);
  // Placed outside the parent's client area. Its creation hooks the parent, so it must exist
  // before the focus changes below.
  HWND control = CreateWindowEx(0, u"SIPPREF", u"", WS_CHILD | WS_VISIBLE, -5, -5, 5, 5, parent, nullptr, nullptr,
                                nullptr);
  ASSERT_NE(control, nullptr);
  SetForegroundWindow(parent);

  SetFocus(first);
  EXPECT_TRUE(PumpUntil([] { return PanelUp(); }));
  SetFocus(second);
  // The edits' notifications post a later look at the focus; by then the second edit has it, so
  // the panel stays up.
  Pump();
  EXPECT_TRUE(PanelUp());
  SetFocus(button);
  EXPECT_TRUE(PumpUntil([] { return !PanelUp(); }));
  DestroyWindow(parent);
  Pump();
}

// The same teardown is run with the panel raised by the control and with it raised by a direct
// call; only the first may lower it.
TEST(SipPreference, DialogThatGoesWithItsEditFocusedLowersThePanelItRaised) {
  for (const bool editFocused : {true, false}) {
    SCOPED_TRACE(editFocused);
    SipShowIM(SIPF_OFF);
    HWND parent = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 60, 200, 200, nullptr, nullptr,
                                 nullptr, nullptr);
    SHINITDLGINFO init{SHIDIM_FLAGS, parent, 0};
    ASSERT_TRUE(SHInitDialog(&init));
    HWND edit =
        CreateWindowEx(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr, nullptr, nullptr);
    HWND button =
        CreateWindowEx(0, u"BUTTON", u"Go", WS_CHILD | WS_VISIBLE, 0, 60, 100, 20, parent, nullptr, nullptr, nullptr);
    ASSERT_NE(CreateWindowEx(0, u"SIPPREF", u"", WS_CHILD | WS_VISIBLE, -5, -5, 5, 5, parent, nullptr, nullptr,
                             nullptr),
              nullptr);
    SetForegroundWindow(parent);
    SetFocus(editFocused ? edit : button);
    if (editFocused) {
      ASSERT_TRUE(PumpUntil([] { return PanelUp(); }));
    } else {
      SipShowIM(SIPF_ON);  // raised by someone else: not this dialog's to lower
      Pump();
    }
    DestroyWindow(parent);
    Pump();
    // With the edit focused the control had marked the panel as its own and lowers it; with the
    // button focused there is no mark, and the panel stays.
    EXPECT_EQ(PanelUp(), !editFocused);
  }
  // There is no fixture to tidy up, and the second round leaves the panel up.
  SipShowIM(SIPF_OFF);
  Pump();
}

}  // namespace
