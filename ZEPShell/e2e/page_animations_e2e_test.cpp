#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "testing/e2e/headless_device.h"
#include "theme_files.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;

struct Screen {
  int width;
  int height;
  int dpi;
};

// The frames each animation number of "Page:" shows on the small and the large screen, its last
// frame included: the numbers name the transitions in the editors' order, and a number outside
// them slides left.
struct AnimationCase {
  int number;
  std::uint64_t smallFrames;  // 240 x 320 at 96 DPI
  std::uint64_t largeFrames;  // 480 x 640 at 192 DPI
};

constexpr int kWithoutAnimation = 2;

// The device counts a frame when a program lets go of the screen's device context only if it drew
// into it: the reads of an animated change (both pages' areas, the crossfade's picture of the
// screen, the task bar's rows) show nothing. Two windows' repaints may reach the screen apart or
// together (one frame more or less).
constexpr std::uint64_t kScreenReadFrames = 1;
constexpr AnimationCase kAnimations[] = {
    {0, 29, 19}, {1, 29, 19}, {3, 33, 17}, {4, 19, 14}, {5, 31, 20},
    {6, 31, 20}, {7, 41, 29}, {8, 41, 29}, {9, 29, 19}, {kWithoutAnimation, 0, 0},
};

// Alpha's left soft key takes the desktop to Beta with the animation its script names; Beta's
// takes it back without one. Each page plays its own sound once it is in place and painted, which
// tells the test the change is over. The two pages differ by where their button lies.
void PutTheme() {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Alpha"));
  PutFile(kTheme + "Page_Alpha\\page.dat", PageFile({.softKeys = true}));
  PutFile(kTheme + "Page_Alpha\\0.item", ButtonFile(40, 60));
  PutScript(kTheme + "Page_Alpha\\EnterPage.script", "PlaySound:[Path2]\\alpha.wav\r\n");
  PutScript(kTheme + "Page_Alpha\\right.script", "LaunchColor:255\r\nLaunch:\\Windows\\missing.exe\r\n");
  PutFile(kTheme + "Page_Beta\\page.dat", PageFile({.softKeys = true}));
  PutFile(kTheme + "Page_Beta\\0.item", ButtonFile(150, 180));
  PutScript(kTheme + "Page_Beta\\EnterPage.script", "PlaySound:[Path2]\\beta.wav\r\n");
  PutScript(kTheme + "Page_Beta\\left.script", "Page:Alpha," + std::to_string(kWithoutAnimation) + "\r\n");
  PutFile(kTheme + "alpha.wav", SilentWave());
  PutFile(kTheme + "beta.wav", SilentWave());
}

// Presses the left soft key and waits until the page it leads to has played its sound; gives the
// frames the screen showed meanwhile.
std::uint64_t FramesOfSoftKeyChangeTo(HeadlessDevice& device, const std::string& sound) {
  const std::size_t mark = device.LogMark();
  const std::uint64_t before = device.Frames();
  EXPECT_TRUE(device.Key("f1"));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + sound, mark));
  return device.Frames() - before;
}

// The rows below the task bar, whose clock may turn a minute between two screenshots.
std::string FirstDifferenceBelow(int top, const Image& actual, const Image& expected) {
  if (actual.width != expected.width || actual.height != expected.height) return "the screen changed size";
  for (int y = top; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (actual.At(x, y) != expected.At(x, y)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

// The task bar's rows from column `left` to `right`.
std::string FirstDifferenceInTaskBar(int rows, int left, int right, const Image& actual, const Image& expected) {
  if (actual.width != expected.width || actual.height != expected.height) return "the screen changed size";
  for (int y = 0; y < rows; ++y) {
    for (int x = left; x < right; ++x) {
      if (actual.At(x, y) != expected.At(x, y)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

// The left half of the task bar (its start icon and title; the clock is on the right).
std::string FirstDifferenceInTaskBar(int rows, const Image& actual, const Image& expected) {
  return FirstDifferenceInTaskBar(rows, 0, actual.width / 2, actual, expected);
}

// A change from Alpha to Beta, its frames and Beta's screen once it is over. The task bar's clock
// draws a frame of its own when it turns a minute: a change during which it turned (its half of
// the task bar looks different after it) is gone back on and measured again.
struct MeasuredChange {
  std::uint64_t frames = 0;
  Image screen;
};
MeasuredChange ChangeToBeta(HeadlessDevice& device, int taskBar) {
  constexpr int kTries = 3;
  MeasuredChange change;
  for (int tries = 1;; ++tries) {
    const Image before = device.Screenshot();
    change.frames = FramesOfSoftKeyChangeTo(device, "beta.wav");
    change.screen = device.Screenshot();
    const bool clockTurned =
        !FirstDifferenceInTaskBar(taskBar, before.width / 2, before.width, change.screen, before).empty();
    if (!clockTurned || tries == kTries) return change;
    FramesOfSoftKeyChangeTo(device, "alpha.wav");
  }
}

// Whether the rows above `bottom` show nothing but the colour.
bool ShowsOnlyAbove(int bottom, const Image& shot, COLORREF colour) {
  if (shot.Empty()) return false;
  for (int y = 0; y < bottom; y += 3) {
    for (int x = 0; x < shot.width; x += 3) {
      if (!Near(shot.At(x, y), colour)) return false;
    }
  }
  return Near(shot.At(shot.width - 1, bottom - 1), colour);
}

class PageAnimationsEndToEnd : public ::testing::TestWithParam<Screen> {};

TEST_P(PageAnimationsEndToEnd, ScriptsChangePagesWithEachAnimationsFramesAndLaunchThroughTheZoom) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi});
  ASSERT_TRUE(device.started()) << device.failure();
  PutTheme();
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  const int taskBar = 26 * s.dpi / 96;
  const int softKeyBar = 26 * s.dpi / 96;

  // The change without animation: its frames are the new page painting itself, and its screen is
  // the new page as it shows once in place.
  PutScript(kTheme + "Page_Alpha\\left.script", "Page:Beta," + std::to_string(kWithoutAnimation) + "\r\n");
  FramesOfSoftKeyChangeTo(device, "beta.wav");
  FramesOfSoftKeyChangeTo(device, "alpha.wav");
  const Image alpha = device.Screenshot();
  const MeasuredChange withoutAnimation = ChangeToBeta(device, taskBar);
  const std::uint64_t plain = withoutAnimation.frames;
  const Image& beta = withoutAnimation.screen;
  ASSERT_NE(FirstDifferenceBelow(taskBar, alpha, beta), "") << "the pages must look different";
  FramesOfSoftKeyChangeTo(device, "alpha.wav");

  for (const AnimationCase& c : kAnimations) {
    SCOPED_TRACE("Page:Beta," + std::to_string(c.number));
    const std::uint64_t animation = s.dpi == 96 ? c.smallFrames : c.largeFrames;
    PutScript(kTheme + "Page_Alpha\\left.script", "Page:Beta," + std::to_string(c.number) + "\r\n");
    const MeasuredChange change = ChangeToBeta(device, taskBar);
    const std::uint64_t frames = change.frames;
    EXPECT_EQ(device.RegGet(kSettingsKey, "LastPage"), "REG_SZ Beta");
    EXPECT_GE(frames + 1, plain + animation) << plain << " frames without animation";
    EXPECT_LE(frames, plain + animation + kScreenReadFrames) << plain << " frames without animation";
    const Image& changed = change.screen;
    EXPECT_EQ(FirstDifferenceBelow(taskBar, changed, beta), "");
    // The task bar stands still through the change and shows as it did before.
    EXPECT_EQ(FirstDifferenceInTaskBar(taskBar, changed, beta), "");
    FramesOfSoftKeyChangeTo(device, "alpha.wav");
  }

  // Alpha's right soft key launches through a red zoom over all but the soft keys, task bar
  // included. The program is missing: once the zoom has closed itself, three seconds after it
  // opened, the desktop is back as it was.
  // The zoom shows for three seconds from its opening, its growth included: the screen is looked
  // at at once, with no other question first that a loaded machine could spend them on.
  const auto pressed = std::chrono::steady_clock::now();
  ASSERT_TRUE(device.Key("f2"));
  Image seen;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    if (seen.Empty()) seen = shot;
    return ShowsOnlyAbove(s.height - softKeyBar, shot, RGB(255, 0, 0));
  })) << "first seen: centre " << std::hex << seen.At(s.width / 2, s.height / 2) << ", corner " << seen.At(0, 0);
  ASSERT_TRUE(WaitFor([&] { return device.Windows().find("ZEP_Zoom") == std::string::npos; }));
  EXPECT_GE(std::chrono::steady_clock::now() - pressed, std::chrono::milliseconds(3000));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return FirstDifferenceBelow(taskBar, shot, alpha).empty(); }))
      << device.Windows();
}

// Paced as a device's screen is, one full-screen frame per 60 Hz refresh: a slide shows each of
// its frames for a refresh, some half a second on the small screen, rather than as fast as they
// are drawn.
TEST_P(PageAnimationsEndToEnd, PacedSlideShowsEachFrameForARefresh) {
  const Screen& s = GetParam();
  HeadlessDevice device({.width = s.width, .height = s.height, .dpi = s.dpi, .paced = true});
  ASSERT_TRUE(device.started()) << device.failure();
  PutTheme();
  PutScript(kTheme + "Page_Alpha\\left.script", "Page:Beta,1\r\n");
  device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.WaitWindow("menu_worker"));
  const AnimationCase& slide = kAnimations[1];
  const std::uint64_t slideFrames = s.dpi == 96 ? slide.smallFrames : slide.largeFrames;
  constexpr auto kRefresh = std::chrono::microseconds(16667);

  const auto pressed = std::chrono::steady_clock::now();
  const std::uint64_t frames = FramesOfSoftKeyChangeTo(device, "beta.wav");
  const auto took = std::chrono::steady_clock::now() - pressed;
  EXPECT_GE(frames + 1, slideFrames);
  EXPECT_GE(took, kRefresh * static_cast<int>(slideFrames - 1)) << slideFrames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Densities, PageAnimationsEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}));

}  // namespace
