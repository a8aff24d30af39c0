#include <gtest/gtest.h>

#include <algorithm>
#include <set>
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

// The author menu's "Page" entry, and "Properties" in its submenu while the theme has several
// pages (with "Delete").
constexpr std::size_t kAuthorMenuPage = 2;
constexpr const char* kPageMenu = "rrsrrrrsr";
constexpr std::size_t kPageMenuProperties = 8;
constexpr std::size_t kAuthorMenuUserMode = 9;

// The properties' rows, top to bottom.
constexpr int kNameRow = 0;
constexpr int kDpadRow = 1;
constexpr int kKeyLockRow = 2;
constexpr int kHideMenuRow = 3;
constexpr int kShowTabsRow = 4;
constexpr int kSoftKeysRow = 5;
constexpr int kPinnedItemsRow = 6;
constexpr int kGesturesRow = 7;
constexpr int kPageOrderRow = 8;
// Rows of the sub-dialogs.
constexpr int kShowSoftKeysRow = 0;
constexpr int kLeftCaptionRow = 1;
constexpr int kLeftScriptRow = 2;
constexpr int kSlideRow = 0;
constexpr int kSlideUpRow = 3;
constexpr int kPreviousRow = 0;
constexpr int kNextRow = 1;

// The check boxes of the pinned items' list at 96 DPI: 17-pixel entries from the list's top.
constexpr int kPinnedCheckX = 14;
constexpr int PinnedEntryY(int entry) { return 71 + 17 * entry; }

// The script editor's Add button at 96 DPI.
constexpr POINT kScriptAdd{440, 38};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBarGrey = RGB(128, 128, 128);

std::string PageFolder(const std::string& name) { return kTheme + "Page_" + name + "\\"; }
bool Exists(const std::string& device_path) { return fs::exists(HostPath(device_path)); }
std::string Hex(const Bytes& bytes) {
  std::string text;
  for (const auto b : bytes) text += "0123456789abcdef"[b >> 4] + std::string(1, "0123456789abcdef"[b & 15]) + " ";
  return text;
}
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Every field of "page.dat" that the properties edit, the rest at a new page's values.
struct PageFields {
  std::uint32_t dpadMode = 0;
  bool softKeys = false;
  std::string left{};
  std::string right{};
  std::vector<std::string> hidden{};
  bool lockKeys = false;
  bool hideMenu = false;
  bool slide = false;
  bool hideTabs = false;
  std::string previous{};
  std::string next{};
};

Bytes FullPageFile(const PageFields& p) {
  Bytes ids = Int32(static_cast<std::uint32_t>(p.hidden.size()));
  for (const std::string& id : p.hidden) ids = Concat({ids, WireString(id)});
  return Framed(Concat({WireString(""), Int32(0), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(p.dpadMode),
                        Byte(1), Byte(p.softKeys ? 1 : 0), WireString(p.left), WireString(p.right), ids,
                        Byte(p.lockKeys ? 1 : 0), Byte(p.hideMenu ? 1 : 0), Byte(p.slide ? 1 : 0),
                        Byte(p.hideTabs ? 1 : 0), WireString(p.previous), WireString(p.next), Int32(10)}));
}

// "defaults.dat" of an author-mode theme whose tab bar, in grey along the bottom, has one tab.
Bytes TabBarDefaults(const std::string& firstPage) {
  const Bytes bar = Concat({WireString("\\Bar\\back.bmp"), WireString("\\Bar\\high.bmp"), WireString(""),
                            FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(1), WireString(firstPage), WireString(""),
                            WireString(""), WireString(""), Int32(0)});
  return Framed(Concat({WireString(firstPage), Byte(1), Int32(0), Byte(1), Byte(0), Byte(1), Int32(1), bar, Int32(7),
                        Byte(0)}));
}

// A red dock 40 pixels high against the top edge, named "Bar".
Bytes DockFile() {
  const Bytes payload = Concat({Int32(0), Int32(0), Int32(0), Int32(0), Int32(2), WireString(""), WireString("Bar"),
                                Int32(4), Byte(0), Byte(0), Int32(100), Byte(0), WireString(""), Byte(1), Int32(0),
                                Int32(40), Int32(0x0000FF), Byte(1)});
  return Concat({Int32(4), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

int Darkest(const Image& shot, int top, int bottom, int right) {
  int darkest = 255;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < right; ++x) {
      const COLORREF c = shot.At(x, y);
      darkest = std::min(darkest, static_cast<int>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3));
    }
  return darkest;
}

class PagePropertiesEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device.started()) << device.failure(); }
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }

  // An author-mode theme: Desktop first, then Beta and alpha (black, blue and black wallpapers);
  // Beta's left soft key goes back to Desktop, alpha's d-pad to the page named Home.
  void PutPages() {
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop", 1));
    PutFile(PageFolder("Desktop") + "page.dat", PageFile({}));
    PutFile(PageFolder("Beta") + "page.dat", PageFile({.softKeys = true, .wallpaperColour = kBlue}));
    PutScript(PageFolder("Beta") + "left.script", "Page:Desktop\r\n");
    PutFile(PageFolder("alpha") + "page.dat", PageFile({.dpadMode = 1, .previous = "Home"}));
  }
  void StartShell() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }

  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) { ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows(); }
  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }
  void Keys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) ASSERT_TRUE(device.Key(key));
  }

  void OpenProperties() {
    ASSERT_NO_FATAL_FAILURE(ChoosePath(device, blank, {{kAuthorMenu, kAuthorMenuPage}, {kPageMenu, kPageMenuProperties}}));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Page Properties"); })) << device.Windows();
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  // Taps a row of the dialog in front, which opens one more.
  void OpenRow(int row) {
    const std::size_t before = Dialogs();
    ASSERT_TRUE(device.Tap(kRowsX, RowY(row)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(before + 1));
  }
  // Picks option `option` of the choice row.
  void Pick(int row, int option) {
    ASSERT_NO_FATAL_FAILURE(OpenRow(row));
    const std::size_t open = Dialogs();
    ASSERT_TRUE(device.Tap(kRowsX, RowY(option)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(open - 1));
  }
  // Done in the dialog in front.
  void Done() {
    const std::size_t before = Dialogs();
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(before - 1));
  }
  // The name row's editor: `erase` characters deleted from its start, then the keys typed.
  void TypeName(int erase, const std::vector<std::string>& keys) {
    std::vector<std::string> all(static_cast<std::size_t>(erase), "delete");
    all.insert(all.end(), keys.begin(), keys.end());
    ASSERT_NO_FATAL_FAILURE(EditRow(device, kNameRow, all, kWidth, kHeight, 1));
  }
  // Done on the properties is refused with `message` under "Error"; the box is closed.
  void Refused(const std::string& message) {
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Error"); })) << message << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  }
  // In the script editor in front: Add, the command `fromEnd` places above the list's last, the
  // keys into its argument, Done in both editors.
  void AddStep(int fromEnd, const std::vector<std::string>& argumentKeys) {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Script Editor"); }));
    ASSERT_TRUE(device.Tap(kScriptAdd));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Command"); }));
    ASSERT_NO_FATAL_FAILURE(Keys({"tab"}));
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(device.Key("pagedown"));
    for (int i = 0; i < fromEnd; ++i) ASSERT_TRUE(device.Key("up"));
    ASSERT_NO_FATAL_FAILURE(Keys(argumentKeys));
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Command"); }));
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Script Editor"); }));
  }
  // The soft-key bar's pixels, left half and right half.
  std::vector<COLORREF> SoftKeyBar(const Image& shot) {
    std::vector<COLORREF> pixels;
    for (int y = kHeight - kSoftKeyBar + 2; y < kHeight - 2; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(shot.At(x, y));
    return pixels;
  }
  bool ShowsPage(const std::string& name) { return WaitFor([&] { return LastPage(device) == "REG_SZ " + name; }); }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell{.code = 1, .output = {}};
  const POINT blank{400, 560};
};

// The name's refusals, a rename whose folder cannot move, then a rename with the d-pad, key lock
// and menu flags and the page order: the folder, "page.dat" and the theme's first page follow, and
// the keys and the d-pad act as set.
TEST_F(PagePropertiesEndToEnd, NamesAreRefusedOrRenameTheFolderAndTheFieldsAreStoredAndAct) {
  PutPages();
  // A file where the folder of the name "Zed" would go.
  PutFile(kTheme + "Page_Zed", Text("not a page"));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  const Bytes before = FileBytes(PageFolder("Desktop") + "page.dat");

  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_NO_FATAL_FAILURE(TypeName(7, {}));
  ASSERT_NO_FATAL_FAILURE(Refused("an empty name"));
  ASSERT_NO_FATAL_FAILURE(TypeName(0, {"b", "e", "t", "a"}));
  ASSERT_NO_FATAL_FAILURE(Refused("another page's name"));
  ASSERT_NO_FATAL_FAILURE(TypeName(4, {"a"}));
  ASSERT_TRUE(Cectl({"key", "shift", "down"}).code == 0);
  ASSERT_NO_FATAL_FAILURE(TypeName(0, {"8"}));
  ASSERT_TRUE(Cectl({"key", "shift", "up"}).code == 0);
  ASSERT_NO_FATAL_FAILURE(Refused("a star"));
  ASSERT_NO_FATAL_FAILURE(TypeName(2, {"z", "e", "d"}));
  ASSERT_NO_FATAL_FAILURE(Refused("a folder that cannot move"));
  EXPECT_TRUE(Exists(PageFolder("Desktop") + "page.dat"));
  EXPECT_EQ(FileBytes(PageFolder("Desktop") + "page.dat"), before);

  // "Home", pages navigated, keys locked, the menu hidden; "Page Order" offers the other pages
  // sorted: alpha, Beta.
  ASSERT_NO_FATAL_FAILURE(TypeName(3, {"h", "o", "m", "e"}));
  ASSERT_NO_FATAL_FAILURE(Pick(kDpadRow, 1));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kKeyLockRow)));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kHideMenuRow)));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kPageOrderRow));
  ASSERT_TRUE(DialogOpen(device, "Page Order"));
  ASSERT_NO_FATAL_FAILURE(Pick(kPreviousRow, 1));
  ASSERT_NO_FATAL_FAILURE(Pick(kNextRow, 0));
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_NO_FATAL_FAILURE(Done());

  ASSERT_TRUE(WaitFor([&] { return Exists(PageFolder("home") + "page.dat"); }));
  EXPECT_FALSE(Exists(PageFolder("Desktop")));
  EXPECT_EQ(FileBytes(PageFolder("home") + "page.dat"),
            FullPageFile({.dpadMode = 1, .lockKeys = true, .hideMenu = true, .previous = "Beta", .next = "alpha"}));
  for (const char* script : {"left", "right", "g_up", "g_down", "g_right", "g_left"}) {
    EXPECT_EQ(FileBytes(PageFolder("home") + script + ".script"), Bytes{}) << script;
  }
  EXPECT_EQ(FileBytes(kTheme + "defaults.dat"), DefaultsFile("home", 1));

  // The keys are locked: the d-pad leaves the page where it is.
  const std::string shown = LastPage(device);
  ASSERT_TRUE(device.Key("right"));
  EXPECT_FALSE(WaitFor([&] { return LastPage(device) != shown; }, std::chrono::seconds(2)));

  // Unlocked again, the same keeping the name (a change of letter case renames only): the d-pad's
  // right goes to the next page named, alpha, not to the page after it.
  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_NO_FATAL_FAILURE(TypeName(1, {}));
  ASSERT_TRUE(Cectl({"key", "shift", "down"}).code == 0);
  ASSERT_NO_FATAL_FAILURE(TypeName(0, {"h"}));
  ASSERT_TRUE(Cectl({"key", "shift", "up"}).code == 0);
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kKeyLockRow)));
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_TRUE(WaitFor([&] { return FileBytes(kTheme + "defaults.dat") == DefaultsFile("Home", 1); }));
  EXPECT_EQ(FileBytes(PageFolder("Home") + "page.dat"),
            FullPageFile({.dpadMode = 1, .hideMenu = true, .previous = "Beta", .next = "alpha"}));
  ASSERT_TRUE(device.Key("right"));
  ASSERT_TRUE(ShowsPage("alpha"));
  ASSERT_TRUE(device.Key("left"));
  ASSERT_TRUE(ShowsPage("Home"));

}

// Soft keys with a caption and a left script made in the script editor, shown at once and run by
// F1; a Cancel after a confirmed "SoftKeys" keeps them. "Slide to change pages" greys the gesture
// rows at once and back; the slide-up script runs on its stroke.
TEST_F(PagePropertiesEndToEnd, SoftKeysAndGestureScriptsAreMadeInTheirDialogsAndRun) {
  PutPages();
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_TRUE(WaitFor([&] { return Visible(device, "menu_worker").empty(); }));

  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kSoftKeysRow));
  ASSERT_TRUE(DialogOpen(device, "SoftKeys"));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kShowSoftKeysRow)));
  ASSERT_NO_FATAL_FAILURE(EditRow(device, kLeftCaptionRow, {"m", "a", "i", "l"}, kWidth, kHeight, 2));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kLeftScriptRow));
  ASSERT_NO_FATAL_FAILURE(AddStep(3, {"tab", "b", "e", "t", "a"}));
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_NO_FATAL_FAILURE(Done());
  const std::string step = "Page:beta,0\r\n";
  ASSERT_TRUE(WaitFor([&] { return FileBytes(PageFolder("Desktop") + "left.script") == Text(step); }));
  EXPECT_EQ(FileBytes(PageFolder("Desktop") + "page.dat"), FullPageFile({.softKeys = true, .left = "mail"}));
  // The bar is up with the caption on its left half only.
  std::vector<COLORREF> bar;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    if (Visible(device, "menu_worker").empty()) return false;
    bar = SoftKeyBar(shot);
    const auto half = bar.begin() + static_cast<std::ptrdiff_t>(bar.size() / 2);
    return std::set<COLORREF>(bar.begin(), half).size() > 1;
  }));

  // A new caption confirmed in "SoftKeys", then Cancel: files and bar as they were.
  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kSoftKeysRow));
  ASSERT_NO_FATAL_FAILURE(EditRow(device, kLeftCaptionRow, {"x"}, kWidth, kHeight, 2));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(1));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_NO_FATAL_FAILURE(WaitDialogs(0));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return SoftKeyBar(shot) == bar; }));
  EXPECT_EQ(FileBytes(PageFolder("Desktop") + "page.dat"), FullPageFile({.softKeys = true, .left = "mail"}));
  EXPECT_EQ(FileBytes(PageFolder("Desktop") + "left.script"), Text(step));

  // F1 runs the script; Beta's own takes the desktop back.
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(ShowsPage("Beta"));
  ASSERT_TRUE(device.Key("f1"));
  ASSERT_TRUE(ShowsPage("Desktop"));

  // The four script rows go grey with the slide checked and dark again without it.
  const auto rowsDark = [&](bool dark) {
    return device.ScreenShows([&](const Image& shot) {
      for (int row = 1; row <= 4; ++row) {
        const int darkest = Darkest(shot, RowY(row) - 10, RowY(row) + 10, kWidth / 2);
        if ((darkest < 40) != dark) return false;
      }
      return true;
    }, std::chrono::seconds(10));
  };
  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_NO_FATAL_FAILURE(OpenRow(kGesturesRow));
  ASSERT_TRUE(DialogOpen(device, "Gestures"));
  EXPECT_TRUE(rowsDark(true));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kSlideRow)));
  EXPECT_TRUE(rowsDark(false));
  // Away from the first tap, so that the two are not one double tap.
  ASSERT_TRUE(device.Tap(kRowsX + 150, RowY(kSlideRow)));
  EXPECT_TRUE(rowsDark(true));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kSlideUpRow));
  ASSERT_NO_FATAL_FAILURE(AddStep(3, {"tab", "b", "e", "t", "a"}));
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_TRUE(WaitFor([&] { return FileBytes(PageFolder("Desktop") + "g_up.script") == Text(step); }));
  for (const char* script : {"g_down", "g_right", "g_left"}) {
    EXPECT_EQ(FileBytes(PageFolder("Desktop") + script + ".script"), Bytes{}) << script;
  }

  // Out of author mode, where strokes move items, a quick stroke up a third of the screen.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, kAuthorMenuUserMode));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 0; }));
  ASSERT_TRUE(device.Drag(240, 500, 240, 150));
  EXPECT_TRUE(ShowsPage("Beta"));
}

// Pinned items unchecked in "Pinned Items", the tab bar switched off and the menu hidden: gone from
// this page only.
TEST_F(PagePropertiesEndToEnd, PinnedItemsTheTabBarAndTheMenuAreHiddenOnThisPageOnly) {
  PutPages();
  PutFile(kTheme + "defaults.dat", TabBarDefaults("Desktop"));
  // Without soft keys, whose bar would cover the tab bar.
  PutFile(PageFolder("Beta") + "page.dat", PageFile({.wallpaperColour = kBlue}));
  PutFile("\\Bar\\back.bmp", SolidBitmapFile(16, 20, kBarGrey));
  PutFile("\\Bar\\high.bmp", SolidBitmapFile(kWidth / 4, 24, RGB(255, 255, 255)));
  PutFile("\\redbtn", SolidBitmap(kRed));
  PutFile(kTheme + "Pinned\\0.item", ClockItem({.left = 20, .top = 300, .kind = 1, .zone = -1, .face = ""}));
  PutFile(kTheme + "Pinned\\1.item", ButtonFile(40, 100, "\\redbtn"));
  PutFile(kTheme + "Pinned\\2.item", DockFile());
  ASSERT_NO_FATAL_FAILURE(StartShell());
  const POINT button{56, 100 + kTaskBar + 16};
  const POINT dock{kWidth / 2, kTaskBar + 20};
  const POINT tabs{kWidth - 2, kHeight - 18};
  const auto shows = [&](bool pinned, bool tabBar, COLORREF wallpaper) {
    return device.ScreenShows([&](const Image& shot) {
      return Near(shot.At(button), pinned ? kRed : wallpaper) && Near(shot.At(dock), pinned ? kRed : wallpaper) &&
             Near(shot.At(tabs), kBarGrey) == tabBar;
    });
  };
  ASSERT_TRUE(shows(true, true, RGB(0, 0, 0)));

  // The list shows "Clock", "Button: redbtn" and "Dock: Bar", checked; the clock stays so, the
  // button's and the dock's check boxes are tapped.
  ASSERT_NO_FATAL_FAILURE(OpenProperties());
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kShowTabsRow)));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kHideMenuRow)));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kPinnedItemsRow));
  ASSERT_TRUE(DialogOpen(device, "Pinned Items"));
  ASSERT_TRUE(device.Tap(kPinnedCheckX, PinnedEntryY(1)));
  ASSERT_TRUE(device.Tap(kPinnedCheckX, PinnedEntryY(2)));
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_NO_FATAL_FAILURE(Done());
  ASSERT_TRUE(WaitFor([&] {
    return FileBytes(PageFolder("Desktop") + "page.dat") == FullPageFile({.hidden = {"1", "2"}, .hideMenu = true, .hideTabs = true});
  })) << Hex(FileBytes(PageFolder("Desktop") + "page.dat"));
  EXPECT_TRUE(shows(false, false, RGB(0, 0, 0)));

  // Out of author mode a hold on the page shows no menu; on Beta it does.
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kAuthorMenu, kAuthorMenuUserMode));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 0; }));
  ASSERT_TRUE(device.Hold(blank.x, blank.y));
  EXPECT_FALSE(WaitFor([&] { return !Visible(device, "ce_MenuPopup").empty(); }, std::chrono::seconds(2)));

  device.Run(kShell, {"--page=Beta"});
  ASSERT_TRUE(ShowsPage("Beta"));
  EXPECT_TRUE(shows(true, true, kBlue));
  ASSERT_NO_FATAL_FAILURE(Choose(device, blank, kUserMenu, 0));
  EXPECT_TRUE(WaitFor([&] { return AuthorModeStored() == 1; }));
}

}  // namespace
