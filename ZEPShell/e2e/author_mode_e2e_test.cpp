#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/author_ui.h"
#include "e2e/theme_files.h"
#include "engine/serial/tests/wire_bytes.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace theme_files;
using namespace author_ui;

const std::string kDesktop = kTheme + "Page_Desktop\\";
const std::string kPinned = kTheme + "Pinned\\";

constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr COLORREF kRed = 0x0000FF;

bool Exists(const std::string& device_path) { return fs::exists(HostPath(device_path)); }

std::int32_t Field(const Bytes& file, std::size_t offset) { return FieldAt(file, offset); }

// The item record's rectangle and z-order, after the type and length words.
std::int32_t Left(const Bytes& file) { return Field(file, 8); }
std::int32_t Top(const Bytes& file) { return Field(file, 12); }
std::int32_t ZOrder(const Bytes& file) { return Field(file, 24); }

class AuthorModeEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device.started()) << device.failure();
    PutFile(kTheme + "defaults.dat", DefaultsFile("Desktop"));
    // A picture whose path can be typed with the device's letter keys.
    PutFile("\\redbtn", SolidBitmap(kRed));
    // Desktop is made first, so that it is the theme's first page.
    fs::create_directories(HostPath(kTheme + "Page_Desktop"));
    fs::create_directories(HostPath(kTheme + "Page_Beta"));
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
    // A person holds once the page shows (its black wallpaper over the white desktop): a hold that
    // reaches the desktop while it still loads its theme goes unanswered.
    ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(blank), RGB(0, 0, 0)); }));
  }
  void TearDown() override { device.Close(shell, "MorvixDesktopWindow"); }

  // The button dialog's rows.
  static constexpr int kNormalImageRow = 0;
  static constexpr int kDisplayTextRow = 6;
  static constexpr int kTextRow = 7;

  void TapSoftKey(bool left) { author_ui::TapSoftKey(device, left, kWidth, kHeight); }
  void EditRow(int row, const std::vector<std::string>& keys) { author_ui::EditRow(device, row, keys, kWidth, kHeight); }
  bool DialogOpen(const std::string& title = {}) { return author_ui::DialogOpen(device, title); }
  std::vector<WindowInfo> Visible(const std::string& window_class) { return author_ui::Visible(device, window_class); }
  void Choose(POINT hold, const std::string& layout, std::size_t index) {
    author_ui::Choose(device, hold, layout, index);
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = 96}};
  CectlResult shell;
  const POINT empty{300, 400};  // no item there until the test makes one
  const POINT blank{400, 560};  // never an item there
};

TEST_F(AuthorModeEndToEnd, ItemsAreAddedCopiedOrderedPinnedAndDeletedFromTheMenus) {
  // User mode: a hold opens the short menu; its first entry enters author mode, which is kept.
  ASSERT_NO_FATAL_FAILURE(Choose(empty, kUserMenu, 0));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 1; })) << AuthorModeStored();

  // Add Widget > Button opens the button's dialog at the hold point; Done without a picture is
  // refused.
  ASSERT_NO_FATAL_FAILURE(HoldForMenu(device, empty));
  std::vector<WindowInfo> menus;
  ASSERT_TRUE(WaitFor([&] { return (menus = Visible("ce_MenuPopup")).size() == 1; }));
  const DWORD pageMenu = menus[0].hwnd;
  ASSERT_TRUE(device.Tap(Entry(menus[0].rect, kAuthorMenu, 0)));
  ASSERT_TRUE(WaitFor([&] { return (menus = Visible("ce_MenuPopup")).size() == 2; }));
  const auto widgets =
      std::find_if(menus.begin(), menus.end(), [&](const WindowInfo& w) { return w.hwnd != pageMenu; });
  ASSERT_NE(widgets, menus.end());
  ASSERT_TRUE(device.Tap(Entry(widgets->rect, kAddWidgetMenu, 2)));
  ASSERT_TRUE(WaitFor([&] { return Visible("Dialog").size() == 1; }));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen("Error"); }));
  ASSERT_TRUE(device.Key("enter"));
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen("Error") && Visible("Dialog").size() == 1; }));

  // The picture's path, the label shown and its text, then Done: the button's file appears.
  ASSERT_NO_FATAL_FAILURE(EditRow(kNormalImageRow, {"r", "e", "d", "b", "t", "n"}));
  ASSERT_TRUE(device.Tap(kRowsX, RowY(kDisplayTextRow)));
  ASSERT_NO_FATAL_FAILURE(EditRow(kTextRow, {"g", "o"}));
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  ASSERT_TRUE(WaitFor([&] { return Visible("Dialog").empty(); }));
  ASSERT_TRUE(WaitFor([&] { return Exists(kDesktop + "0.item"); }));
  const Bytes made = FileBytes(kDesktop + "0.item");
  EXPECT_EQ(Field(made, 0), 9);
  EXPECT_EQ(Left(made), empty.x);
  EXPECT_EQ(Top(made), empty.y - kTaskBar);
  EXPECT_EQ(Field(made, 16), empty.x + 40);
  EXPECT_GT(Field(made, 20), empty.y - kTaskBar + 40);
  const Bytes rest = Concat({Int32(0), WireString("redbtn"), WireString(""), Int32(0), Byte(1), WireString("go"),
                             FontBytes(8, 0xFFFFFF), Int32(3), Byte(0)});
  ASSERT_GE(made.size(), 24 + rest.size());
  EXPECT_EQ(Bytes(made.begin() + 24, made.end()), rest);
  const POINT button{empty.x + 20, empty.y + 20};
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(button), kRed); }));

  // Its tap script, written on a desktop computer; the theme reloaded.
  PutFile(kDesktop + "0.script", Bytes{'P', 'a', 'g', 'e', ':', 'B', 'e', 't', 'a', '\r', '\n'});
  ASSERT_EQ(Cectl({"post", "MorvixDesktopWindow", "ZEP_ReloadConfig"}).code, 0);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(button), kRed); }));

  // Copy, then Paste on the page: a second file with the same record.
  ASSERT_NO_FATAL_FAILURE(Choose(button, kItemMenu, 7));
  ASSERT_NO_FATAL_FAILURE(Choose(blank, kAuthorMenuWithPaste, 9));
  ASSERT_TRUE(WaitFor([&] { return Exists(kDesktop + "1.item"); }));
  EXPECT_EQ(FileBytes(kDesktop + "1.item"), FileBytes(kDesktop + "0.item"));
  EXPECT_EQ(FileBytes(kDesktop + "1.script"), FileBytes(kDesktop + "0.script"));

  // Dragged in author mode, the pasted button (the top one) keeps its new place in its file.
  const POINT moved{120, 200};
  ASSERT_TRUE(device.Drag(button.x, button.y, moved.x, moved.y, 600));
  // Grabbed 20 pixels inside its corner, it lands 20 pixels up and left of the release point.
  ASSERT_TRUE(WaitFor([&] { return Left(FileBytes(kDesktop + "1.item")) == moved.x - 20; }));
  EXPECT_EQ(Top(FileBytes(kDesktop + "1.item")), moved.y - kTaskBar - 20);
  EXPECT_EQ(Left(FileBytes(kDesktop + "0.item")), empty.x);
  EXPECT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return Near(shot.At(moved), kRed) && Near(shot.At(button), kRed); }));

  // Bring to Front and Send to Back renumber the page's z-orders in their files.
  ASSERT_NO_FATAL_FAILURE(Choose(button, kItemMenu, 2));
  ASSERT_TRUE(WaitFor([&] { return ZOrder(FileBytes(kDesktop + "0.item")) == 1; }));
  EXPECT_EQ(ZOrder(FileBytes(kDesktop + "1.item")), 0);
  ASSERT_NO_FATAL_FAILURE(Choose(button, kItemMenu, 3));
  ASSERT_TRUE(WaitFor([&] { return ZOrder(FileBytes(kDesktop + "0.item")) == 0; }));
  EXPECT_EQ(ZOrder(FileBytes(kDesktop + "1.item")), 1);

  // Pinned moves the button to the theme's pinned items, with its script, and back to the page.
  ASSERT_NO_FATAL_FAILURE(Choose(moved, kItemMenu, 5));
  ASSERT_TRUE(WaitFor([&] { return Exists(kPinned + "0.item"); }));
  EXPECT_FALSE(Exists(kDesktop + "1.item"));
  EXPECT_FALSE(Exists(kDesktop + "1.script"));
  EXPECT_EQ(FileBytes(kPinned + "0.script"), FileBytes(kDesktop + "0.script"));
  ASSERT_NO_FATAL_FAILURE(Choose(moved, kPinnedItemMenu, 5));
  ASSERT_TRUE(WaitFor([&] { return Exists(kDesktop + "1.item"); }));
  EXPECT_FALSE(Exists(kPinned + "0.item"));

  // Delete asks first; Yes removes the files.
  ASSERT_NO_FATAL_FAILURE(Choose(moved, kItemMenu, 8));
  ASSERT_TRUE(WaitFor([&] { return DialogOpen("Confirmation"); }));
  ASSERT_TRUE(device.Key("enter"));  // Yes is the first button
  ASSERT_TRUE(WaitFor([&] { return !Exists(kDesktop + "1.item"); }));
  EXPECT_FALSE(Exists(kDesktop + "1.script"));
  EXPECT_TRUE(Exists(kDesktop + "0.item"));

  // Back in user mode a tap on the button runs its script.
  ASSERT_NO_FATAL_FAILURE(Choose(blank, kAuthorMenu, 9));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 0; }));
  ASSERT_TRUE(device.Tap(button.x, button.y));
  EXPECT_TRUE(WaitFor([&] { return device.RegGet(kSettingsKey, "LastPage").value_or("") == "REG_SZ Beta"; }));
}

TEST_F(AuthorModeEndToEnd, TheScriptsMenuEditsThePagesEnterScriptAndCancelLeavesTheFile) {
  const std::string path = kDesktop + "EnterPage.script";
  const std::string handWritten = "Refresh\r\nnonsense\r\nNoAnimate";
  PutFile(path, Bytes(handWritten.begin(), handWritten.end()));
  ASSERT_NO_FATAL_FAILURE(Choose(empty, kUserMenu, 0));
  ASSERT_TRUE(WaitFor([&] { return AuthorModeStored() == 1; }));

  // Scripts > Enter Page opens the script editor over the desktop.
  const auto openEditor = [&] {
    ASSERT_NO_FATAL_FAILURE(HoldForMenu(device, blank));
    std::vector<WindowInfo> menus;
    ASSERT_TRUE(WaitFor([&] { return (menus = Visible("ce_MenuPopup")).size() == 1; }));
    const DWORD pageMenu = menus[0].hwnd;
    ASSERT_TRUE(device.Tap(Entry(menus[0].rect, kAuthorMenu, 7)));
    ASSERT_TRUE(WaitFor([&] { return (menus = Visible("ce_MenuPopup")).size() == 2; }));
    const auto scripts =
        std::find_if(menus.begin(), menus.end(), [&](const WindowInfo& w) { return w.hwnd != pageMenu; });
    ASSERT_NE(scripts, menus.end());
    ASSERT_TRUE(device.Tap(Entry(scripts->rect, "rrrrrrrr", 6)));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen("Script Editor"); }));
  };

  ASSERT_NO_FATAL_FAILURE(openEditor());
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(false));
  ASSERT_TRUE(WaitFor([&] { return !DialogOpen("Script Editor"); }));
  EXPECT_EQ(FileBytes(path), Bytes(handWritten.begin(), handWritten.end()));

  // Done writes the script back as steps, one a line.
  ASSERT_NO_FATAL_FAILURE(openEditor());
  ASSERT_NO_FATAL_FAILURE(TapSoftKey(true));
  const std::string written = "Refresh\r\nNoAnimate\r\n";
  EXPECT_TRUE(WaitFor([&] { return FileBytes(path) == Bytes(written.begin(), written.end()); }));
}

}  // namespace
