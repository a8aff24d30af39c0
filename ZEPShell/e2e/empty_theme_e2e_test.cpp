// A theme with no pages (a new theme applied as it is) still leaves the user a way back from the
// device itself: a hold on the empty desktop opens the page menu, whose "Change Theme" starts
// ZEPSkins.
#include <gtest/gtest.h>

#include <string>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

constexpr std::size_t kChangeThemeEntry = 3;  // of the user page menu

TEST(EmptyThemeEndToEnd, TheEmptyDesktopsMenuStartsTheThemeManager) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  const std::string empty = kProgramFolder + "Themes\\Empty";
  fs::create_directories(HostPath(empty));
  // The default theme is there already: no first-start import runs beside the test.
  PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
  fs::create_directories(HostPath(kTheme + "Page_Desktop"));
  ASSERT_TRUE(device.RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", empty));
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  const POINT hold{60, 120};
  // The empty page shows over the white desktop before a person holds on it.
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return !Near(shot.At(hold), RGB(255, 255, 255)); }));

  ASSERT_NO_FATAL_FAILURE(author_ui::Choose(device, hold, author_ui::kUserMenu, kChangeThemeEntry));
  EXPECT_TRUE(device.WaitWindow("ZEPSkins"));
  for (const WindowInfo& w : device.WindowList())
    if (w.class_name == "ZEPSkins") device.Close(CectlResult{0, std::to_string(w.pid)}, "ZEPSkins");
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
