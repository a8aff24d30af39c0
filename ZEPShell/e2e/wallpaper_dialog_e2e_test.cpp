#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr std::size_t kUserMenuWallpaper = 2;
constexpr std::size_t kUserMenuSettings = 5;

// The wallpaper dialog's rows, top to bottom.
constexpr int kPictureRow = 0;
constexpr int kSlideshowRow = 1;
constexpr int kTodayThemeRow = 2;
constexpr int kSingleColorRow = 3;
constexpr int kHorizontalGradientRow = 4;
constexpr int kVerticalGradientRow = 5;
constexpr int kAnimatedRow = 6;
// Rows of its pages.
constexpr int kPathRow = 0;
constexpr int kStretchRow = 2;
constexpr int kMinutesRow = 1;
constexpr int kStartingColorRow = 0;
constexpr int kEndingColorRow = 1;
// The settings' "About" row.
constexpr int kAboutRow = 6;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The file picker's name box and its first row under the name and type boxes.
constexpr POINT kFirstFileRow{96, 119};
constexpr POINT kNameBox{260, 39};
// A picture centred by the wallpaper: its middle at the screen's middle, moved down by the task
// bar with the page.
constexpr POINT kCentre{kWidth / 2, kHeight / 2 + 26};

const std::string kBrowseKey = kSettingsKey + "\\Browse";

bool AnyIn(const Image& shot, RECT r, const std::function<bool(COLORREF)>& is) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (is(shot.At(x, y))) return true;
  return false;
}

std::string Page(const std::string& name) { return kTheme + "Page_" + name + "\\page.dat"; }

class WallpaperDialogEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device.started()) << device.failure(); }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  // A user-mode theme of the pages, each with the wallpaper given.
  void StartShell(const std::vector<std::pair<std::string, PageSetup>>& pages) {
    PutFile(kTheme + "defaults.dat", DefaultsFile(pages.front().first));
    for (const auto& [name, setup] : pages) PutFile(Page(name), PageFile(setup));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  }

  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) {
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows();
  }
  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }

  void OpenWallpaper() {
    ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuWallpaper));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Wallpaper"); })) << device.Windows();
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  // Taps a row of the dialog in front, which opens one more.
  void OpenRow(int row, std::size_t dialogs) {
    ASSERT_TRUE(device.Tap(kRowsX, RowY(row)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs + 1));
  }

  // In the colour picker in front: each slider from its start, paged up to the top (255) where
  // the colour has the channel; the keys reach the sliders as a person tabs through them.
  void PickColour(COLORREF colour) {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Color Picker"); })) << device.Windows();
    const int channels[] = {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    for (int i = 0; i < 3; ++i) {
      if (i > 0) {
        ASSERT_TRUE(device.Key("tab"));
        ASSERT_TRUE(device.Key("tab"));
      }
      ASSERT_TRUE(device.Key("home"));
      if (channels[i] == 255) {
        for (int step = 0; step < 13; ++step) ASSERT_TRUE(device.Key("pagedown"));
      }
    }
    const std::size_t before = Dialogs();
    TapSoftKey(true);
    ASSERT_TRUE(WaitFor([&] { return Dialogs() == before - 1 || !DialogOpen(device, "Color Picker"); }));
  }

  // The question in front: "Yes" is the default button, "No" the next one.
  void Answer(bool yes) {
    // The dialog and the question over it, both under "Wallpaper".
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<WindowInfo> dialogs = Visible(device, "Dialog");
      return dialogs.size() == 2 && dialogs[0].title == "Wallpaper" && dialogs[1].title == "Wallpaper";
    })) << device.Windows();
    if (!yes) {
      ASSERT_TRUE(device.Key("tab"));
    }
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  }

  // Edits the text row of the page in front: the editor starts with the caret before the text;
  // `erase` characters are deleted there and the keys typed.
  void EditRowStart(int row, int erase, const std::vector<std::string>& keys, std::size_t dialogs) {
    std::vector<std::string> all(static_cast<std::size_t>(erase), "delete");
    all.insert(all.end(), keys.begin(), keys.end());
    ASSERT_NO_FATAL_FAILURE(EditRow(device, row, all, kWidth, kHeight, dialogs));
  }

  // An error box in front says so; it is closed and the page under it stays.
  void Refused(std::size_t dialogs) {
    TapSoftKey(true);
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Error"); })) << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs));
  }

  bool Shows(COLORREF left, COLORREF right) {
    return device.ScreenShows([&](const Image& shot) {
      return Near(shot.At(0, middle), left) && Near(shot.At(kWidth - 1, middle), right, 12);
    });
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const POINT blank{400, 560};
  const int middle = kHeight / 2;
};

// "Single Color" through the picker for every page; then a horizontal gradient for this page only
// and a vertical one: pixels and the pages' files.
TEST_F(WallpaperDialogEndToEnd, ColoursAndGradientsThroughThePickerForAllPagesOrThisOne) {
  ASSERT_NO_FATAL_FAILURE(
      StartShell({{"Desktop", {.wallpaperColour = kBlack}}, {"Second", {.wallpaperColour = kBlack}}}));
  ASSERT_TRUE(Shows(kBlack, kBlack));

  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kSingleColorRow, 1));
  ASSERT_NO_FATAL_FAILURE(PickColour(kRed));
  ASSERT_NO_FATAL_FAILURE(Answer(true));
  EXPECT_TRUE(Shows(kRed, kRed));
  for (const char* name : {"Desktop", "Second"}) {
    EXPECT_TRUE(WaitFor([&] { return FileBytes(Page(name)) == PageFile({.wallpaperColour = kRed}); })) << name;
  }

  // Horizontal: green at the left to blue at the right, this page only.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kHorizontalGradientRow, 1));
  ASSERT_TRUE(DialogOpen(device, "Horizontal Gradient"));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kStartingColorRow, 2));
  ASSERT_NO_FATAL_FAILURE(PickColour(kGreen));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kEndingColorRow, 2));
  ASSERT_NO_FATAL_FAILURE(PickColour(kBlue));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(Shows(kGreen, kBlue));
  const PageSetup horizontal{.wallpaperColour = kGreen, .wallpaperKind = 2, .wallpaperColour2 = kBlue};
  EXPECT_TRUE(WaitFor([&] { return FileBytes(Page("Desktop")) == PageFile(horizontal); }));
  EXPECT_EQ(FileBytes(Page("Second")), PageFile({.wallpaperColour = kRed}));

  // Vertical with the same colours: green at the top, blue at the foot.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kVerticalGradientRow, 1));
  ASSERT_TRUE(DialogOpen(device, "Vertical Gradient"));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(kWidth / 2, 27), kGreen, 12) && Near(shot.At(0, kHeight - 2), kBlue, 12) &&
           Near(shot.At(kWidth - 1, kHeight - 2), kBlue, 12);
  }));
  const PageSetup vertical{.wallpaperColour = kGreen, .wallpaperKind = 1, .wallpaperColour2 = kBlue};
  EXPECT_TRUE(WaitFor([&] { return FileBytes(Page("Desktop")) == PageFile(vertical); }));

  // The dialog's own OK changes nothing.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_EQ(FileBytes(Page("Desktop")), PageFile(vertical));
  EXPECT_EQ(FileBytes(Page("Second")), PageFile({.wallpaperColour = kRed}));
}

// The picture page: the preselected mode follows the kind; a missing file is refused; centred and
// stretched show as the engine draws them. The slideshow takes the picture's folder, refuses a
// missing folder and intervals of 0 or without digits, and stores kind 7 with its minutes.
TEST_F(WallpaperDialogEndToEnd, PictureAndSlideshowPagesRefuseWhatCannotShowAndStoreTheRest) {
  PutFile("\\Pictures\\red.bmp", SolidBitmap(kRed));
  ASSERT_NO_FATAL_FAILURE(StartShell({{"Desktop", {.wallpaperPath = "x\\Pictures\\red.bmp", .wallpaperKind = 3}}}));

  // Centred (kind 3) checks "Center Image"; the missing file is refused until its name is mended.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kPictureRow, 1));
  ASSERT_TRUE(DialogOpen(device, "Picture Wallpaper"));
  ASSERT_NO_FATAL_FAILURE(Refused(2));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kPathRow, 1, {}, 2));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(WaitFor([&] {
    return FileBytes(Page("Desktop")) == PageFile({.wallpaperPath = "\\Pictures\\red.bmp", .wallpaperKind = 3});
  }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(kCentre.x, kCentre.y), kRed) && Near(shot.At(0, middle), kBlack);
  })) << "centred on black";

  // Stretched: the whole screen under the task bar.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kPictureRow, 1));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kStretchRow)));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(Shows(kRed, kRed));
  EXPECT_TRUE(WaitFor([&] {
    return FileBytes(Page("Desktop")) == PageFile({.wallpaperPath = "\\Pictures\\red.bmp", .wallpaperKind = 4});
  }));

  // The slideshow starts in the picture's folder; its refusals, then 12 minutes.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kSlideshowRow, 1));
  ASSERT_TRUE(DialogOpen(device, "Slideshow"));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kMinutesRow, 2, {"0"}, 2));
  ASSERT_NO_FATAL_FAILURE(Refused(2));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kMinutesRow, 1, {"x"}, 2));
  ASSERT_NO_FATAL_FAILURE(Refused(2));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kPathRow, 0, {"x"}, 2));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kMinutesRow, 1, {"1", "2"}, 2));
  ASSERT_NO_FATAL_FAILURE(Refused(2));
  ASSERT_NO_FATAL_FAILURE(EditRowStart(kPathRow, 1, {}, 2));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  EXPECT_TRUE(WaitFor([&] {
    return FileBytes(Page("Desktop")) ==
           PageFile({.wallpaperPath = "\\Pictures", .wallpaperKind = 7, .slideshowMinutes = 12});
  })) << "the folder and the minutes";
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(kCentre.x, kCentre.y), kRed) && Near(shot.At(0, middle), kBlack);
  })) << "the folder's one picture in the middle";

  // The picture page refuses the slideshow's folder; cancelled, it changes nothing.
  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kPictureRow, 1));
  ASSERT_NO_FATAL_FAILURE(Refused(2));
  TapSoftKey(false);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  TapSoftKey(false);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_EQ(FileBytes(Page("Desktop")),
            PageFile({.wallpaperPath = "\\Pictures", .wallpaperKind = 7, .slideshowMinutes = 12}));
}

// "Today Theme" asks at once and keeps the path and colours; "Animated Wallpaper" stores kind 9
// and its file plays; the "Wallpaper" script command (the page's left soft key) opens the same
// dialog.
TEST_F(WallpaperDialogEndToEnd, TodayThemeAndAnimatedWallpaperAndTheScriptCommand) {
  PutFile("\\Anim\\green.bmp", SolidBitmap(kGreen));
  PutScript("\\Anim\\green.animatewall", "[step0]\r\nduration=600\r\ntype=static\r\nfile=green.bmp\r\n");
  PutScript(kTheme + "Page_Desktop\\left.script", "Wallpaper\r\n");
  ASSERT_TRUE(device.RegSet(kBrowseKey, "Wallpaper", "REG_SZ", "\\Anim"));
  const PageSetup colour{
      .softKeys = true, .wallpaperColour = kRed, .wallpaperPath = "\\Pictures\\none.bmp", .wallpaperColour2 = kBlue};
  ASSERT_NO_FATAL_FAILURE(StartShell({{"Desktop", colour}}));

  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kTodayThemeRow)));
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  PageSetup today = colour;
  today.wallpaperKind = 6;
  EXPECT_TRUE(WaitFor([&] { return FileBytes(Page("Desktop")) == PageFile(today); }));

  ASSERT_NO_FATAL_FAILURE(OpenWallpaper());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kAnimatedRow, 1));
  // The picker opens in the remembered folder; a tap on its one file names it, Enter in the name
  // box takes it.
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Open"); }));
  ASSERT_TRUE(device.Tap(kFirstFileRow));
  ASSERT_TRUE(device.Tap(kNameBox));
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_NO_FATAL_FAILURE(Answer(false));
  PageSetup animated = colour;
  animated.wallpaperKind = 9;
  animated.wallpaperPath = "\\Anim\\green.animatewall";
  EXPECT_TRUE(WaitFor([&] { return FileBytes(Page("Desktop")) == PageFile(animated); }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(10, 40), kGreen) && !Near(shot.At(kCentre.x, kCentre.y), kGreen);
  })) << "the animation's picture, drawn from the corner";

  // The page's left soft key runs the script command, which opens the same dialog.
  TapSoftKey(true);
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Wallpaper"); })) << device.Windows();
  TapSoftKey(false);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
}

// Settings > About: the program's icon, its name and the version line of its own file.
TEST_F(WallpaperDialogEndToEnd, AboutShowsTheIconTheNameAndTheVersion) {
  ASSERT_NO_FATAL_FAILURE(StartShell({{"Desktop", {.wallpaperColour = kBlack}}}));
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kAboutRow, 1));
  ASSERT_TRUE(DialogOpen(device, "About"));
  // The icon's orange sun at the top left; the name and the version line as dark text on the two
  // lines beside it (their words are checked against the file's resource by the unit tests).
  const auto orange = [](COLORREF c) {
    return GetRValue(c) > 230 && GetGValue(c) > 130 && GetGValue(c) < 170 && GetBValue(c) < 60;
  };
  const auto dark = [](COLORREF c) { return IsDark(c); };
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return AnyIn(shot, {4, 30, 40, 70}, orange) && AnyIn(shot, {45, 36, 234, 51}, dark) &&
           AnyIn(shot, {45, 56, 234, 71}, dark);
  }));
  TapSoftKey(true);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  TapSoftKey(false);
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
}

}  // namespace
