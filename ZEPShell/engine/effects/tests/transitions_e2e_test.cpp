#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/own_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;

const std::string kProgramFolder = "\\Program Files\\Murrelkin\\Morvix Desktop\\";
const std::string kShell = kProgramFolder + "ZEPShell.exe";

const std::string kTheme = kProgramFolder + "Themes\\Default Portrait\\";
const std::string kSettingsKey = "HKCU\\Software\\Murrelkin\\Morvix Desktop";

// The frames the screen shows while another program asks the desktop for a page. The request is
// sent to the running desktop, so whatever it caused has been drawn when the asking program ends.
std::uint64_t FramesOfRequestFor(HeadlessDevice& device, const std::string& page) {
  const std::uint64_t before = device.Frames();
  EXPECT_EQ(device.Run(kShell, {"--page=" + page}, true).code, 0);
  return device.Frames() - before;
}

struct SlideCase {
  int width;
  int height;
  int dpi;
  std::uint64_t frames;  // of the slide, its last frame included
};

class PageSlideEndToEnd : public ::testing::TestWithParam<SlideCase> {};

TEST_P(PageSlideEndToEnd, PageAskedForByAnotherProgramSlidesInWithTheSlidesFrames) {
  const SlideCase& c = GetParam();
  HeadlessDevice device({.width = c.width, .height = c.height, .dpi = c.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  RemoveDefaultThemeFiles();
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  // A second page once the desktop has made its theme.
  ASSERT_TRUE(WaitFor([] {
    return std::filesystem::exists(HostPath(kTheme + "weather.dat")) &&
           std::filesystem::is_directory(HostPath(kTheme + "Page_Desktop"));
  }));
  std::filesystem::create_directories(HostPath(kTheme + "Page_Alpha"));
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);
  // The request may come before the reload has found the new page: ask until it is there.
  ASSERT_TRUE(WaitFor([&] {
    device.Run(kShell, {"--page=Alpha"}, true);
    return device.RegGet(kSettingsKey, "LastPage") == "REG_SZ Alpha";
  }));

  // Asking for the page shown changes nothing; what that request alone puts on the screen is
  // left out of the change's count.
  const std::uint64_t request = FramesOfRequestFor(device, "Alpha");
  const std::uint64_t change = FramesOfRequestFor(device, "Desktop");
  EXPECT_EQ(device.RegGet(kSettingsKey, "LastPage"), "REG_SZ Desktop");
  // The slide's frames, then the few of the new page painting itself (and of the clock, should a
  // minute turn meanwhile).
  EXPECT_GE(change - request, c.frames) << change << " frames, " << request << " for a request alone";
  EXPECT_LE(change - request, c.frames + 10) << change << " frames, " << request << " for a request alone";
}

INSTANTIATE_TEST_SUITE_P(Densities, PageSlideEndToEnd,
                         ::testing::Values(SlideCase{240, 320, 96, 29}, SlideCase{480, 640, 192, 19}));

}  // namespace
