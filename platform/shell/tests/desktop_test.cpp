/*
 * Checks the desktop window's colour and stacking on the composed screen, with the theme fed in
 * through the registry. SetThemeTable writes the SHColor value that the colour lookup reads, so a
 * test must call it before creating the desktop or asking for the colour.
 */
#include <array>

#include "shell/desktop/desktop_window.h"
#include "shell/shell_colours.h"
#include "shell_test_support.h"

namespace ce::shell::testing {
namespace {

void SetThemeTable(const DWORD* table, DWORD bytes) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\Microsoft\\Color", 0, nullptr, 0, 0, nullptr, &key,
                           nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, u"SHColor", 0, REG_BINARY, reinterpret_cast<const BYTE*>(table), bytes),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

class DesktopTest : public ShellWindowTest {};

TEST_F(DesktopTest, PaintsTheTodayBackgroundOfTheTheme) {
  constexpr COLORREF kToday = RGB(32, 128, 192);
  // The today colour is entry 4, counting from zero.
  const std::array<DWORD, 8> table = {0, 0xFFFFFF, 0, 0, kToday, 0, 0, 0};
  SetThemeTable(table.data(), sizeof(table));
  // Black first, so a match below can only come from the desktop's own painting.
  FillScreen(RGB(0, 0, 0));
  HWND desktop = Keep(CreateDesktopWindow());
  ASSERT_NE(desktop, nullptr);
  Pump();
  EXPECT_TRUE(SameColour(ScreenPixel({0, 0}), kToday));
  EXPECT_TRUE(SameColour(ScreenPixel({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1}), kToday));
}

TEST_F(DesktopTest, TableTooShortForTheTodayEntryGivesTheDefault) {
  // Three entries are 12 bytes, while entry 4 would start at byte 16, so the lookup has to fall
  // back.
  const std::array<DWORD, 3> table = {0x000000FF, 0x000000FF, 0x000000FF};
  SetThemeTable(table.data(), sizeof(table));
  EXPECT_EQ(TodayBackgroundColour(), kDefaultTodayBackground);
}

TEST_F(DesktopTest, StaysBehindWindowsEvenWhenRaised) {
  Keep(MakeColourWindow({10, 300, 200, 400}, RGB(255, 0, 0), u"Front"));
  HWND desktop = Keep(CreateDesktopWindow());
  SetWindowPos(desktop, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  Pump();
  // (50, 350) lies inside the front window, so red here means the raise did not lift the desktop
  // over it.
  EXPECT_TRUE(SameColour(ScreenPixel({50, 350}), RGB(255, 0, 0)));
  EXPECT_NE(GetForegroundWindow(), desktop);
  EXPECT_EQ(FindWindow(kDesktopClass, nullptr), desktop);
}

}  // namespace
}  // namespace ce::shell::testing
