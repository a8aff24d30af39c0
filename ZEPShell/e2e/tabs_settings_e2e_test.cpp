#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

constexpr std::size_t kUserMenuSettings = 5;
constexpr int kTabsRow = 5;  // of the settings list
// Rows of the "Tabs" page.
constexpr int kDisplayBarRow = 0;
constexpr int kDisplayAtTopRow = 1;
constexpr int kBarImagesRow = 3;
constexpr int kPagesRow = 4;
constexpr int kNotifierFontRow = 5;
constexpr int kPreviewFontRow = 6;
// Rows of a tab.
constexpr int kPageRow = 0;
constexpr int kUnselectedRow = 1;
constexpr int kNotifierRow = 4;
constexpr int kMissedCallsOption = 3;

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kBarHeight = 20;
constexpr int kSlot = 120;  // the highlight's width

struct Tab {
  std::string page;
  std::string icon;
  std::uint32_t notifier;
};

// "defaults.dat" with the tabs given and the bar's pictures at the device's root (paths typed
// without a backslash are taken from there), or none.
Bytes Defaults(bool shown, bool atBottom, const std::vector<Tab>& tabs, bool images = true) {
  const auto image = [&](const char* path) { return WireString(images ? path : ""); };
  Bytes bar = Concat({image("back"), image("high"), image("badge"), FontBytes(6, 0),
                      FontBytes(12, 0xFFFFFF), Int32(static_cast<std::uint32_t>(tabs.size()))});
  for (const Tab& tab : tabs) {
    bar = Concat({bar, WireString(tab.page), WireString(tab.icon), WireString(""), WireString(""), Int32(tab.notifier)});
  }
  return Framed(Concat({WireString("Desktop"), Byte(0), Int32(0), Byte(1), Byte(0), Byte(shown ? 1 : 0),
                        Int32(atBottom ? 1 : 0), bar, Int32(7), Byte(0)}));
}

bool AnyIn(const Image& shot, RECT r, COLORREF colour) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Near(shot.At(x, y), colour)) return true;
  return false;
}

// The bounding box of the pixels that pass `is` inside `r`; empty when none does.
template <typename Test>
RECT Box(const Image& shot, RECT r, Test is) {
  RECT box{r.right, r.bottom, r.left, r.top};
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      if (!is(shot.At(x, y))) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    }
  }
  return box;
}

struct Screen {
  int width;
  int height;
  int dpi;
};

void PrintTo(const Screen& screen, std::ostream* out) {
  *out << screen.width << " x " << screen.height << " at " << screen.dpi << " DPI";
}

// A headless device (480 x 640 at 96 DPI unless said) with the bar's pictures at its root and the
// pages "Desktop" and "Work".
class TabsEndToEnd : public ::testing::Test {
 protected:
  explicit TabsEndToEnd(Screen screen = {480, 640, 96})
      : width_(screen.width),
        height_(screen.height),
        dpi_(screen.dpi),
        device({.width = screen.width, .height = screen.height, .dpi = screen.dpi}) {}

  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    fs::create_directories(HostPath(kTheme + "Page_Desktop"));
    fs::create_directories(HostPath(kTheme + "Page_Work"));
    PutFile("\\back", SolidBitmapFile(16, kBarHeight, kGrey));
    PutFile("\\high", SolidBitmapFile(kSlot, 24, kWhite));
    PutFile("\\badge", SolidBitmapFile(12, 10, kRed));
    PutFile("\\icon", SolidBitmapFile(20, 20, kGreen));
    PutFile("\\blue", SolidBitmapFile(20, 20, kBlue));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  // A length of a 96 DPI screen on this one.
  int S(int n) const { return (n * dpi_ + 48) / 96; }

  void StartShell() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(WaitFor([&] { return !Visible(device, "MorvixDesktopWindow").empty(); }));
  }
  void RestartShell() {
    device.Close(shell, "MorvixDesktopWindow");
    ASSERT_NO_FATAL_FAILURE(StartShell());
  }

  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) { ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows(); }
  void TapSoftKey(bool left) { ASSERT_TRUE(device.Tap(left ? width_ / 4 : width_ * 3 / 4, height_ - S(13))); }
  int Row(int row) const { return S(RowY(row)); }

  // Settings > Tabs from the page menu.
  void OpenTabsPage() {
    ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, kUserMenuSettings));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Settings"); }));
    ASSERT_NO_FATAL_FAILURE(OpenRow(kTabsRow, 2));
    ASSERT_TRUE(DialogOpen(device, "Tabs"));
  }
  void OpenRow(int row, std::size_t dialogs) {
    ASSERT_TRUE(device.Tap(kRowsX, Row(row)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs));
  }
  // Done on the dialog in front is refused with an error, which is closed.
  void Refused(std::size_t dialogs) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Error"); })) << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs));
  }
  // Types into the path row's editor, before what it holds after deleting `erase` characters.
  void Type(int row, int erase, const std::string& word, std::size_t dialogs) {
    std::vector<std::string> keys(static_cast<std::size_t>(erase), "delete");
    for (const char c : word) keys.emplace_back(1, c);
    ASSERT_NO_FATAL_FAILURE(EditRow(device, row, keys, width_, height_, dialogs));
  }
  void Pick(int row, int option, std::size_t dialogs) {
    ASSERT_NO_FATAL_FAILURE(OpenRow(row, dialogs + 1));
    ASSERT_TRUE(device.Tap(kRowsX, Row(option)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs));
  }
  void Confirm(std::size_t dialogs) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(dialogs));
  }
  void OpenTabList() {
    ASSERT_NO_FATAL_FAILURE(OpenRow(kPagesRow, 3));
    ASSERT_TRUE(DialogOpen(device, "Pages"));
  }

  // The tab list's buttons: "Up" right of the list under the header, "Add" at the bottom left.
  POINT UpButton() const { return {width_ - S(24), S(26 + 26 + 12)}; }
  POINT AddButton() const { return {S(30), height_ - S(26) - S(16)}; }
  // The middle of a row of the tab list, under the header.
  int ListRow(int row) const { return S(52 + 1 + 30 * row + 15); }

  // In the tab list: "Add", where a missing page and then a missing image are refused; then the
  // page (its option: 0 "Desktop", 1 "Work"), the image and the notifier.
  void AddTab(int page, const std::string& icon, int notifier) {
    ASSERT_TRUE(device.Tap(AddButton()));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "New Page"); })) << device.Windows();
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(4));
    ASSERT_NO_FATAL_FAILURE(Refused(4));
    ASSERT_NO_FATAL_FAILURE(Pick(kPageRow, page, 4));
    ASSERT_NO_FATAL_FAILURE(Type(kUnselectedRow, 0, "gone", 4));
    ASSERT_NO_FATAL_FAILURE(Refused(4));
    ASSERT_NO_FATAL_FAILURE(Type(kUnselectedRow, 4, icon, 4));
    ASSERT_NO_FATAL_FAILURE(Pick(kNotifierRow, notifier, 4));
    ASSERT_NO_FATAL_FAILURE(Confirm(3));
  }

  const int width_;
  const int height_;
  const int dpi_;
  HeadlessDevice device;
  CectlResult shell;
  const POINT blank{width_ * 5 / 6, height_ * 7 / 8};
};

// "Bar Images" refuses each empty path in turn; the three typed land in "defaults.dat".
TEST_F(TabsEndToEnd, BarImagesRefuseEachEmptyPathInTurnAndAreSaved) {
  PutFile(kTheme + "defaults.dat", Defaults(false, true, {}, false));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kBarImagesRow, 3));
  ASSERT_TRUE(DialogOpen(device, "Bar Images"));
  const char* words[] = {"back", "high", "badge"};
  for (int row = 0; row < 3; ++row) {
    ASSERT_NO_FATAL_FAILURE(Refused(3));
    ASSERT_NO_FATAL_FAILURE(Type(row, 0, words[row], 3));
  }
  ASSERT_NO_FATAL_FAILURE(Confirm(2));
  ASSERT_NO_FATAL_FAILURE(Confirm(1));
  ASSERT_NO_FATAL_FAILURE(Confirm(0));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), Defaults(false, true, {}));
}

// A tab added through the tab list (a missing page and a missing image refused on the way) shows
// on the bar at the top, lands in "defaults.dat", and a missed call puts the badge on it.
TEST_F(TabsEndToEnd, NewTabShowsOnTheBarWithItsBadgeAndIsSaved) {
  PutFile(kTheme + "defaults.dat", Defaults(true, false, {}));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  ASSERT_NO_FATAL_FAILURE(OpenTabList());
  ASSERT_NO_FATAL_FAILURE(AddTab(0, "icon", kMissedCallsOption));
  // The new row shows its thumbnail.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return AnyIn(shot, {0, S(52), S(30), S(86)}, kGreen); }));
  ASSERT_NO_FATAL_FAILURE(Confirm(2));
  ASSERT_NO_FATAL_FAILURE(Confirm(1));
  ASSERT_NO_FATAL_FAILURE(Confirm(0));

  // At the top, under the task bar: the grey bar and the highlight with the tab's green icon.
  const int barY = S(26);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(width_ - 2, barY + 5), kGrey) && Near(shot.At(60, barY + 10), kGreen) &&
           Near(shot.At(5, barY + 5), kWhite);
  }));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), Defaults(true, false, {{"Desktop", "icon", 3}}));

  ASSERT_TRUE(device.RegSet("HKLM\\System\\State\\Phone", "Missed Call Count", "REG_DWORD", "2"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return AnyIn(shot, {56, barY, 72, barY + kBarHeight}, kRed); }));
}

// "Notifier Font" and "Preview Font" go through the font picker: Bold for the one, Italic for the
// other, saved in "defaults.dat" with the bar.
TEST_F(TabsEndToEnd, FontsFromThePickerAreSaved) {
  PutFile(kTheme + "defaults.dat", Defaults(false, true, {}, false));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  // The picker's style boxes: "Bold" on the left and "Italic" on the right of one line.
  const int styleLine = S(26) + S(84 * 13 / 8);
  for (const auto& [row, x] : {std::pair{kNotifierFontRow, S(20)}, std::pair{kPreviewFontRow, S(140)}}) {
    ASSERT_NO_FATAL_FAILURE(OpenRow(row, 3));
    ASSERT_TRUE(DialogOpen(device, "Font Settings")) << device.Windows();
    ASSERT_TRUE(device.Tap(x, styleLine));
    ASSERT_NO_FATAL_FAILURE(Confirm(2));
  }
  ASSERT_NO_FATAL_FAILURE(Confirm(1));
  ASSERT_NO_FATAL_FAILURE(Confirm(0));
  const auto font = [](std::uint32_t size, std::uint32_t style, std::uint32_t colour) {
    return Concat({Int32(size), Int32(style), Int32(colour), Int32(0), WireString("Tahoma")});
  };
  const Bytes bar = Concat({WireString(""), WireString(""), WireString(""), font(6, 1, 0), font(12, 2, 0xFFFFFF), Int32(0)});
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"),
            Framed(Concat({WireString("Desktop"), Byte(0), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1), bar, Int32(7),
                           Byte(0)})));
}

// "Display tab bar" turns the hidden bar on; "Display at top" moves it from where it was stored.
class TabBarPlace : public TabsEndToEnd, public ::testing::WithParamInterface<bool> {};

TEST_P(TabBarPlace, DisplayTabBarShowsItWhereDisplayAtTopSays) {
  const bool atTop = GetParam();
  PutFile(kTheme + "defaults.dat", Defaults(false, atTop, {{"Desktop", "icon", 0}}));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  ASSERT_TRUE(device.Tap(kRowsX, Row(kDisplayBarRow)));
  ASSERT_TRUE(device.Tap(kRowsX, Row(kDisplayAtTopRow)));
  ASSERT_NO_FATAL_FAILURE(Confirm(1));
  ASSERT_NO_FATAL_FAILURE(Confirm(0));
  const int shown = atTop ? S(26) + 5 : height_ - 5;
  const int other = atTop ? height_ - 5 : S(26) + 5;
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Near(shot.At(width_ - 2, shown), kGrey) && !Near(shot.At(width_ - 2, other), kGrey);
  }));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), Defaults(true, !atTop, {{"Desktop", "icon", 0}}));
}

INSTANTIATE_TEST_SUITE_P(Places, TabBarPlace, ::testing::Values(true, false));

// The tabs page's OK takes the new list at once; the settings' Cancel then keeps it in the
// running bar (a page change selects by it) and saves nothing, so a restart shows the saved tabs.
TEST_F(TabsEndToEnd, TabsOkThenSettingsCancelKeepsTheNewListUntilARestart) {
  const Bytes saved = Defaults(true, true, {{"Desktop", "icon", 0}});
  PutFile(kTheme + "defaults.dat", saved);
  ASSERT_NO_FATAL_FAILURE(StartShell());
  // In the bar: the white highlight over one slot, the grey bar beside it.
  const auto highlightAt = [&](int slot) {
    return [&, slot](const Image& shot) {
      return Near(shot.At(slot * kSlot + 5, height_ - 10), kWhite) &&
             Near(shot.At((1 - slot) * kSlot + 5, height_ - 10), kGrey);
    };
  };
  ASSERT_TRUE(device.ScreenShows(highlightAt(0)));

  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  ASSERT_NO_FATAL_FAILURE(OpenTabList());
  ASSERT_NO_FATAL_FAILURE(AddTab(1, "blue", 0));
  // The new tab, "Work", moves up: "Desktop" is second.
  ASSERT_TRUE(device.Tap(kRowsX, ListRow(1)));
  ASSERT_TRUE(device.Tap(UpButton()));
  ASSERT_NO_FATAL_FAILURE(Confirm(2));
  ASSERT_NO_FATAL_FAILURE(Confirm(1));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), saved);

  device.Run(kShell, {"--page=Work"});
  ASSERT_TRUE(WaitFor([&] { return LastPage(device) == "REG_SZ Work"; })) << LastPage(device);
  device.Run(kShell, {"--page=Desktop"});
  EXPECT_TRUE(device.ScreenShows(highlightAt(1))) << "Desktop's tab is the second now";

  ASSERT_NO_FATAL_FAILURE(RestartShell());
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return highlightAt(0)(shot) && Near(shot.At(60, height_ - 10), kGreen);
  }));
}

// The tab list at two densities and on the small screen: the header's two gradients and its
// centred title, a row's height, its thumbnail's size and place, and its two lines of text where
// they belong.
class TabListPixels : public TabsEndToEnd, public ::testing::WithParamInterface<Screen> {
 protected:
  TabListPixels() : TabsEndToEnd(GetParam()) {}
};

TEST_P(TabListPixels, HeaderRowThumbnailAndTextsAtTheirPlaces) {
  PutFile(kTheme + "defaults.dat", Defaults(false, true, {{"Desktop", "icon", 3}}));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NO_FATAL_FAILURE(OpenTabsPage());
  ASSERT_NO_FATAL_FAILURE(OpenTabList());

  const int bandTop = S(26);  // under the task bar
  const Image shot = [&] {
    Image taken;
    device.ScreenShows([&](const Image& s) {
      taken = s;
      return AnyIn(s, {0, S(50), S(40), S(90)}, kGreen);
    });
    return taken;
  }();
  ASSERT_FALSE(shot.Empty());
  // The band ends where the list's frame starts: the first sharp change down a column.
  const int column = S(100);
  const auto sum = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
  int bandBottom = bandTop + S(10);
  while (bandBottom < height_ && std::abs(sum(shot.At(column, bandBottom)) - sum(shot.At(column, bandBottom - 1))) < 60)
    ++bandBottom;
  EXPECT_NEAR(bandBottom, S(52), S(2)) << "the list under a header of 16 dialog units";
  const int middle = (bandTop + bandBottom) / 2;
  EXPECT_TRUE(Near(shot.At(column, bandTop), RGB(0xFE, 0xFB, 0xFE))) << "upper gradient's start";
  EXPECT_TRUE(Near(shot.At(column, middle - 1), RGB(0xE7, 0xE3, 0xE7), 12)) << "upper gradient's end";
  EXPECT_TRUE(Near(shot.At(column, middle + 1), RGB(0xDC, 0xD8, 0xDC), 12)) << "lower gradient's start";
  EXPECT_TRUE(Near(shot.At(column, bandBottom - 1), RGB(0xC4, 0xBF, 0xC4), 12)) << "lower gradient's end";
  const RECT title = Box(shot, {0, bandTop, width_, bandBottom}, IsDark);
  ASSERT_LT(title.left, title.right) << "the title is written";
  EXPECT_NEAR((title.left + title.right) / 2, width_ / 2, S(3));
  EXPECT_NEAR((title.top + title.bottom) / 2, middle, S(4));

  // The row, unselected: thumbnail 16 x 16 at (2, 7); the name from 20 pixels in and the
  // notifier line from 28.
  const RECT rowArea{0, bandBottom, width_ / 2, bandBottom + S(31)};
  const RECT thumb = Box(shot, rowArea, [](COLORREF c) { return Near(c, kGreen); });
  EXPECT_EQ(thumb.right - thumb.left, S(16));
  EXPECT_EQ(thumb.bottom - thumb.top, S(16));
  const int rowLeft = thumb.left - S(2);
  const int rowTop = thumb.top - S(7);
  EXPECT_GE(rowTop, bandBottom);
  EXPECT_LE(rowTop, bandBottom + 2);
  const RECT name = Box(shot, {thumb.right, rowTop, width_ / 2, rowTop + S(15)}, IsDark);
  EXPECT_GE(name.left - rowLeft, S(20));
  EXPECT_LE(name.left - rowLeft, S(23));
  const RECT notifier = Box(shot, {rowLeft, rowTop + S(16), width_ / 2, rowTop + S(30)}, IsDark);
  EXPECT_GE(notifier.left - rowLeft, S(28));
  EXPECT_LE(notifier.left - rowLeft, S(31));

  // Selected, the row is filled in one colour from its top to 30 pixels down.
  ASSERT_TRUE(device.Tap(width_ / 3, rowTop + S(15)));
  const int probeX = rowLeft + S(1);  // left of the thumbnail and the text
  int height = 0;
  EXPECT_TRUE(device.ScreenShows([&](const Image& s) {
    const COLORREF fill = s.At(probeX, rowTop + S(2));
    if (Near(fill, kWhite)) return false;
    height = 0;
    while (Near(s.At(probeX, rowTop + height), fill)) ++height;
    return true;
  }));
  EXPECT_EQ(height, S(30));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(2));
}

INSTANTIATE_TEST_SUITE_P(Screens, TabListPixels,
                         ::testing::Values(Screen{480, 640, 96}, Screen{480, 640, 192}, Screen{240, 320, 96}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "at" +
                                  std::to_string(info.param.dpi);
                         });

}  // namespace
