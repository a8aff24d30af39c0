/*
 * Tests the notification and volume icons beside the clock against a real task bar window. The
 * fixture creates the bar and records its rectangle, from which the tests derive the sizes they
 * pass to the item functions. One test reaches the rectangles through the shell library's exported
 * ordinal; the others tap the icons and watch for the volume control or the notification bubble to
 * appear.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "aygshell.h"
#include "kernel/device/device_root.h"
#include "shell/taskbar/task_bar.h"
#include "shell/taskbar/task_bar_layout.h"
#include "shell/title_bar/title_bar_items.h"
#include "testing/input_injection.h"
#include "windows.h"

namespace {

using ce::testing::Pump;
using ce::testing::PumpUntil;

using ItemRect = LRESULT (*)(int, RECT*);
constexpr CLSID kClass = {0xABCDEF01, 0x2345, 0x6789, {9, 8, 7, 6, 5, 4, 3, 2}};

class TitleBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar_ = ce::shell::CreateTaskBar();
    ASSERT_NE(bar_, nullptr);
    GetWindowRect(bar_, &bar_rect_);
    Pump();
  }
  void TearDown() override {
    DestroyWindow(bar_);
    // A tap test may have opened this window; it is not a member of the fixture, so it is looked
    // up by class and closed here to keep it out of the next test.
    if (HWND volume = FindWindow(u"VOLUMECONTROL", nullptr)) DestroyWindow(volume);
    Pump();
  }

  int Width() const { return bar_rect_.right - bar_rect_.left; }
  int Height() const { return bar_rect_.bottom - bar_rect_.top; }

  HWND bar_ = nullptr;
  RECT bar_rect_{};
};

TEST_F(TitleBarTest, OrdinalOfTheShellLibraryGivesTheIconsLeftOfTheClock) {
  const auto windows = ce::DeviceFsRoot() / "Windows";
  std::filesystem::create_directories(windows);
  // Puts the library in the device's Windows directory before LoadLibrary asks for it by bare
  // name.
  std::filesystem::copy_file(AYGSHELL_LIBRARY, windows / "aygshell.dll", std::filesystem::copy_options::overwrite_existing);
  HMODULE library = LoadLibrary(u"aygshell");
  ASSERT_NE(library, nullptr) << GetLastError();
  // The function is looked up by number: MAKEINTRESOURCE packs 172 into the name argument.
  const auto item_rect = reinterpret_cast<ItemRect>(GetProcAddress(library, MAKEINTRESOURCE(172)));
  ASSERT_NE(item_rect, nullptr);

  RECT notification{};
  RECT volume{};
  ASSERT_EQ(item_rect(ce::shell::kTitleBarNotificationItem, &notification), 0);
  ASSERT_EQ(item_rect(ce::shell::kTitleBarVolumeItem, &volume), 0);
  const RECT clock = ce::shell::LayOutTaskBar(Width(), Height()).clock;
  // The ordinal answers in screen coordinates while the layout is relative to the bar, hence the
  // added bar_rect_.left.
  EXPECT_EQ(volume.right, bar_rect_.left + clock.left);
  EXPECT_EQ(notification.right, volume.left);
  EXPECT_EQ(notification.top, bar_rect_.top);
  EXPECT_EQ(volume.bottom, bar_rect_.bottom);
  RECT none{};
  // 3 lies between the two valid items, 2 and 4, so a nonzero result shows that a gap in the
  // numbering is refused.
  EXPECT_NE(item_rect(3, &none), 0);
  FreeLibrary(library);
}

TEST_F(TitleBarTest, TapOnTheVolumeIconShowsTheVolumeControl) {
  const RECT volume = ce::shell::TitleBarItemRect(ce::shell::kTitleBarVolumeItem, Width(), Height());
  ASSERT_TRUE(ce::shell::TapTitleBarItem(volume.left + 2, volume.top + 2, Width(), Height()));
  HWND control = FindWindow(u"VOLUMECONTROL", nullptr);
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(IsWindowVisible(control));
  EXPECT_FALSE(ce::shell::TapTitleBarItem(2, 2, Width(), Height())) << "the start icon is not the shell's item";
}

TEST_F(TitleBarTest, TapOnTheNotificationIconShowsTheDismissedBubbleAgain) {
  SHNOTIFICATIONDATA data{};
  data.cbStruct = sizeof(data);
  data.dwID = 1;
  data.clsid = kClass;
  data.pszTitle = u"Title";
  data.pszHTML = u"Text";
  ASSERT_EQ(SHNotificationAdd(&data), ERROR_SUCCESS);
  HWND bubble = ce::shell::NotificationBubble();
  RECT rect{};
  GetWindowRect(bubble, &rect);
  // A press 12 pixels in from the bubble's bottom right corner dismisses it. SendMessage returns
  // only after the bubble has handled it, so its visibility can be checked at once.
  SendMessage(bubble, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right - rect.left - 12, rect.bottom - rect.top - 12));
  ASSERT_FALSE(IsWindowVisible(bubble));

  const RECT icon = ce::shell::TitleBarItemRect(ce::shell::kTitleBarNotificationItem, Width(), Height());
  ASSERT_TRUE(ce::shell::TapTitleBarItem(icon.left + 2, icon.top + 2, Width(), Height()));
  // The tap only posts a broadcast, so the bubble reappears once messages are pumped, not when the
  // call returns.
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(bubble) != FALSE; }));
  SHNotificationRemove(&kClass, 1);
}

}  // namespace
