// Docks edited in author mode as a person edits them: children dragged, restored and deleted, the
// dock pinned and back and deleted, and its properties dialogs with their refusals; and a grid in a
// dock switching to delete mode without the dock hiding.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "author_ui.h"
#include "dock_theme.h"
#include "testing/e2e/headless_device.h"

namespace {

using namespace ce::testing::e2e;
using namespace dock_theme;
using namespace author_ui;

const std::string kHome = kTheme + "Page_Home\\";
const std::string kPinned = kTheme + "Pinned\\";

// The dock's own menu: Add Widget; Move; Restore Missing Items; Bring to Front, Send to Back;
// Pinned; Lock Items, Delete; Properties.
constexpr const char* kDockMenu = "rsrsrsrrsrsrrsr";
constexpr std::size_t kRestoreEntry = 4;
constexpr std::size_t kPinnedEntry = 9;
constexpr std::size_t kDeleteEntry = 12;
constexpr std::size_t kDockPropertiesEntry = 14;
// A button's menu inside a dock: Move; Bring to Front, Send to Back; Delete; Properties.
constexpr const char* kChildMenu = "rsrrsrsr";
constexpr std::size_t kChildDeleteEntry = 5;

// The device path of the dock record (type 4) among the ".item" files of a folder; empty when none.
std::string DockRecordIn(const std::string& folder) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(HostPath(folder), ignored)) {
    if (entry.path().extension() != ".item") continue;
    const std::string path = folder + entry.path().filename().string();
    if (FieldAt(FileBytes(path), 0) == 4) return path;
  }
  return {};
}

std::int32_t Left(const std::string& item) { return FieldAt(FileBytes(item), 8); }
std::int32_t Top(const std::string& item) { return FieldAt(FileBytes(item), 12); }

bool IsGrey(COLORREF c) {
  const int level = (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3;
  return level >= 64 && !IsRed(c);
}

class DockAuthorEndToEnd : public ::testing::Test {
 protected:
  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }
  void Start() {
    shell = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  }
  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) { ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows(); }
  void Confirm() {
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Confirmation"); })) << device.Windows();
    ASSERT_TRUE(device.Key("enter"));  // Yes is the first button
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Confirmation"); }));
  }

  HeadlessDevice device{{.width = 240, .height = 320, .dpi = 96}};
  CectlResult shell{.code = 1, .output = {}};
};

// A red dock across the top with two buttons, one dragged inside it, one lying beyond its right
// edge that "Restore Missing Items" brings back and its menu deletes; then the dock is pinned,
// unpinned and deleted, its folder following it and going with it.
TEST_F(DockAuthorEndToEnd, ChildrenAreDraggedRestoredAndDeletedAndTheDockIsPinnedUnpinnedAndDeleted) {
  ASSERT_TRUE(device.started()) << device.failure();
  EmptyTheme();
  constexpr int kTaskBar = 26;
  constexpr int kDockHeight = 40;
  const std::string children = kHome + "Dock_Bar\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home", 1));
  PutFile(kHome + "page.dat", PageFile({}));
  PutFile(kHome + "0.item", DockFile({.height = kDockHeight}));
  PutFile(children + "0.item", ButtonFile(4, 4));
  PutFile(children + "1.item", ButtonFile(600, 4));
  ASSERT_NO_FATAL_FAILURE(Start());
  const POINT background{230, kTaskBar + kDockHeight - 4};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return IsRed(shot.At(background)) && IsGrey(shot.At(20, kTaskBar + 20));
  }));

  // Grabbed 16 pixels inside its corner, the button lands 16 pixels left of the release point.
  ASSERT_TRUE(device.Drag(20, kTaskBar + 20, 180, kTaskBar + 20, 600));
  ASSERT_TRUE(WaitFor([&] { return Left(children + "0.item") == 164; })) << Left(children + "0.item");
  EXPECT_EQ(Top(children + "0.item"), 4);
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return IsRed(shot.At(20, kTaskBar + 20)) && IsGrey(shot.At(180, kTaskBar + 20));
  }));

  // The button beyond the edge comes back to the middle of the dock's width; its top stays.
  ASSERT_NO_FATAL_FAILURE(Choose(device, background, kDockMenu, kRestoreEntry));
  ASSERT_TRUE(WaitFor([&] { return Left(children + "1.item") == (240 - 32) / 2; })) << Left(children + "1.item");
  EXPECT_EQ(Top(children + "1.item"), 4);
  EXPECT_EQ(Left(children + "0.item"), 164);
  const POINT restored{120, kTaskBar + 20};
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return IsGrey(shot.At(restored)); }));

  // Its own menu deletes it, files and all; the other child stays.
  ASSERT_NO_FATAL_FAILURE(Choose(device, restored, kChildMenu, kChildDeleteEntry));
  ASSERT_NO_FATAL_FAILURE(Confirm());
  ASSERT_TRUE(WaitFor([&] { return !Exists(children + "1.item"); }));
  EXPECT_TRUE(Exists(children + "0.item"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return IsRed(shot.At(restored)); }));

  // Pinned: the record and the children's folder go to the theme's "Pinned" folder.
  const Bytes child = FileBytes(children + "0.item");
  ASSERT_NO_FATAL_FAILURE(Choose(device, background, kDockMenu, kPinnedEntry));
  ASSERT_TRUE(WaitFor([&] { return !DockRecordIn(kPinned).empty() && Exists(kPinned + "Dock_Bar\\0.item"); }))
      << "pinned";
  EXPECT_FALSE(Exists(kHome + "Dock_Bar"));
  EXPECT_TRUE(DockRecordIn(kHome).empty());
  EXPECT_EQ(FileBytes(kPinned + "Dock_Bar\\0.item"), child);
  EXPECT_EQ(ReadDock(FileBytes(DockRecordIn(kPinned))).name, "Bar");
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return IsRed(shot.At(background)) && IsGrey(shot.At(180, kTaskBar + 20)); }));

  // And back onto the page.
  ASSERT_NO_FATAL_FAILURE(Choose(device, background, kDockMenu, kPinnedEntry));
  ASSERT_TRUE(WaitFor([&] { return !DockRecordIn(kHome).empty() && Exists(children + "0.item"); })) << "unpinned";
  EXPECT_FALSE(Exists(kPinned + "Dock_Bar"));
  EXPECT_TRUE(DockRecordIn(kPinned).empty());
  EXPECT_EQ(FileBytes(children + "0.item"), child);

  // Deleted after the question: record, folder and pixels gone.
  ASSERT_NO_FATAL_FAILURE(Choose(device, background, kDockMenu, kDeleteEntry));
  ASSERT_NO_FATAL_FAILURE(Confirm());
  ASSERT_TRUE(WaitFor([&] { return DockRecordIn(kHome).empty(); }));
  EXPECT_TRUE(WaitFor([&] { return !Exists(kHome + "Dock_Bar"); }));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return !IsRed(shot.At(background)) && !IsGrey(shot.At(180, kTaskBar + 20)); }));
}

// The dialogs at 192 DPI: DockImg greys the opacity of a TGA and refuses a missing image; DockDlg
// refuses an empty name, another dock's name and a name with a star, and Cancel keeps the dock;
// then the colour style at opacity 150 and width 0, docked at the bottom, is stored as 100 and the
// screen's width, and the dock is drawn there.
class DockDialogsEndToEnd : public ::testing::Test {
 protected:
  static constexpr int kDpi = 192;
  static constexpr int kWidth = 480;
  static constexpr int kHeight = 640;

  void TearDown() override {
    if (shell.code == 0) device.Close(shell, "MorvixDesktopWindow");
  }
  std::size_t Dialogs() { return Visible(device, "Dialog").size(); }
  void WaitDialogs(std::size_t count) { ASSERT_TRUE(WaitFor([&] { return Dialogs() == count; })) << device.Windows(); }
  void OpenRow(int row) {
    const std::size_t before = Dialogs();
    ASSERT_TRUE(device.Tap(kRowsX, RowY(row, kDpi)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(before + 1));
  }
  void Pick(int row, int option) {
    ASSERT_NO_FATAL_FAILURE(OpenRow(row));
    const std::size_t open = Dialogs();
    ASSERT_TRUE(device.Tap(kRowsX, RowY(option, kDpi)));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(open - 1));
  }
  void SoftKey(bool left) {
    const std::size_t before = Dialogs();
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(device, left, kWidth, kHeight, kDpi));
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(before - 1));
  }
  void Edit(int row, int erase, const std::vector<std::string>& keys, std::size_t dialogs) {
    std::vector<std::string> all(static_cast<std::size_t>(erase), "delete");
    all.insert(all.end(), keys.begin(), keys.end());
    ASSERT_NO_FATAL_FAILURE(EditRow(device, row, all, kWidth, kHeight, dialogs, kDpi));
  }
  // Done in the dialog in front is refused under "Error"; the box is closed, the dialog stays.
  void Refused(const std::string& what) {
    const std::size_t open = Dialogs();
    ASSERT_NO_FATAL_FAILURE(TapSoftKey(device, true, kWidth, kHeight, kDpi));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Error"); })) << what << device.Windows();
    ASSERT_TRUE(device.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return !DialogOpen(device, "Error"); })) << what;
    ASSERT_NO_FATAL_FAILURE(WaitDialogs(open));
  }
  void OpenDock() {
    ASSERT_NO_FATAL_FAILURE(Choose(device, dockPoint, kDockMenu, kDockPropertiesEntry, kDpi));
    ASSERT_TRUE(WaitFor([&] { return DialogOpen(device, "Dock"); })) << device.Windows();
  }
  // Whether the row's text is drawn dark (enabled) rather than grey.
  bool RowDark(const Image& shot, int row) {
    int darkest = 255;
    for (int y = RowY(row, kDpi) - 16; y < RowY(row, kDpi) + 16; ++y)
      for (int x = 0; x < kWidth / 2; ++x) {
        const COLORREF c = shot.At(x, y);
        darkest = std::min(darkest, static_cast<int>((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3));
      }
    return darkest < 40;
  }

  HeadlessDevice device{{.width = kWidth, .height = kHeight, .dpi = kDpi}};
  CectlResult shell{.code = 1, .output = {}};
  // On the grey placeholder of the image dock at the page's top-left.
  const POINT dockPoint{40, 52 + 40};
};

enum DockRows { kNameRow = 0, kAlignRow = 1, kStyleRow = 4, kLayoutRow = 5 };

TEST_F(DockDialogsEndToEnd, RowsGreyAndRefuseAsTheyShouldAndTheColourLayoutIsStoredAndDrawn) {
  ASSERT_TRUE(device.started()) << device.failure();
  EmptyTheme();
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home", 1));
  PutFile(kHome + "page.dat", PageFile({}));
  // An image dock whose picture is missing: the grey placeholder, 64 pixels at this density.
  PutFile(kHome + "0.item", DockFile({.imagePath = "[Path]\\gone.tga", .edge = kFloating, .colourStyle = false,
                                      .width = 40, .height = 40, .colour = kDockRed}));
  PutFile(kHome + "1.item", DockFile({.left = 200, .top = 300, .name = "Other", .edge = kFloating, .width = 60,
                                      .height = 60, .colour = kDockGreen}));
  shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return IsGrey(shot.At(dockPoint)) && Near(shot.At(dockPoint.x + 40, dockPoint.y), RGB(0, 0, 0));
  }));
  const std::string record = kHome + "0.item";
  const Bytes before = FileBytes(record);

  ASSERT_NO_FATAL_FAILURE(OpenDock());
  // "Layout" with the image style: the TGA greys the opacity; a missing file is refused.
  ASSERT_NO_FATAL_FAILURE(OpenRow(kLayoutRow));
  ASSERT_TRUE(DialogOpen(device, "Image"));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return RowDark(shot, 0) && !RowDark(shot, 1); },
                                 std::chrono::seconds(10)));
  ASSERT_NO_FATAL_FAILURE(Refused("a missing image"));
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  ASSERT_TRUE(DialogOpen(device, "Dock"));

  // The name: empty, another dock's in other letters, with a star.
  ASSERT_NO_FATAL_FAILURE(Edit(kNameRow, 3, {}, 1));
  ASSERT_NO_FATAL_FAILURE(Refused("an empty name"));
  ASSERT_NO_FATAL_FAILURE(Edit(kNameRow, 0, {"o", "t", "h", "e", "r"}, 1));
  ASSERT_NO_FATAL_FAILURE(Refused("another dock's name"));
  ASSERT_NO_FATAL_FAILURE(Edit(kNameRow, 5, {"a"}, 1));
  ASSERT_TRUE(Cectl({"key", "shift", "down"}).code == 0);
  ASSERT_NO_FATAL_FAILURE(Edit(kNameRow, 0, {"8"}, 1));
  ASSERT_TRUE(Cectl({"key", "shift", "up"}).code == 0);
  ASSERT_NO_FATAL_FAILURE(Refused("a star"));
  // Cancel: the dock as it was.
  ASSERT_NO_FATAL_FAILURE(SoftKey(false));
  EXPECT_EQ(FileBytes(record), before);

  // The colour style, its layout at opacity 150 and width 0, docked at the bottom, renamed.
  ASSERT_NO_FATAL_FAILURE(OpenDock());
  ASSERT_NO_FATAL_FAILURE(Pick(kStyleRow, 1));
  ASSERT_NO_FATAL_FAILURE(Pick(kAlignRow, 2));
  ASSERT_NO_FATAL_FAILURE(OpenRow(kLayoutRow));
  ASSERT_TRUE(DialogOpen(device, "Color"));
  ASSERT_NO_FATAL_FAILURE(Edit(0, 2, {"0"}, 2));
  ASSERT_NO_FATAL_FAILURE(Edit(3, 3, {"1", "5", "0"}, 2));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));
  ASSERT_NO_FATAL_FAILURE(Edit(kNameRow, 3, {"d", "e", "c", "k"}, 1));
  ASSERT_NO_FATAL_FAILURE(SoftKey(true));

  StoredDock stored;
  ASSERT_TRUE(WaitFor([&] { return (stored = ReadDock(FileBytes(record))).ok && stored.name == "deck"; }));
  EXPECT_EQ(stored.edge, kBottom);
  EXPECT_TRUE(stored.colourStyle);
  EXPECT_EQ(stored.opacity, 100);
  EXPECT_EQ(stored.width, kWidth);
  EXPECT_EQ(stored.height, 40);
  EXPECT_TRUE(stored.folder.ends_with("Page_Home\\Dock_deck")) << stored.folder;
  // Drawn red along the bottom, the whole width.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    return Filled(shot, RECT{0, kHeight - 40, kWidth, kHeight}, kDockRed);
  }));
}

// A 1 x 3 widget grid "Apps" at the dock's top-left: cell 0 hosts item 0 of its folder, cell 1 is
// empty, and the last place holds the theme's blue delete button.
Bytes GridInDockFile(int cell) {
  const Bytes cells = Concat({Byte(0), WireString("0"), WireString(""), Int32(0), Byte(1), Byte(1), WireString(""),
                              WireString(""), Int32(0), Byte(1)});
  const Bytes payload =
      Concat({Int32(0), Int32(0), Int32(3 * cell), Int32(cell), Int32(0), Int32(2), WireString("Apps"), WireString(""),
              WireString(""), WireString(""), WireString(""), WireString(""), WireString("[Path]\\button.bmp"), Int32(0),
              Int32(cell), Int32(cell), Int32(1), Int32(3), Byte(0), Byte(0), Byte(1), Int32(2), cells, Byte(0), Byte(0),
              FontBytes(6, 0xFFFFFF), Byte(0), Int32(0), WireString("[Path]\\Page_Home\\Dock_Bar\\Grid_0\\"), Byte(0),
              Int32(1), Byte(1), Byte(0)});
  return Concat({Int32(13), Framed(payload)});
}

// The dock hides after a child ran: a tap on the grid's hosted button runs it and hides the dock;
// a tap on the grid's delete button switches delete mode (the overlay on the filled cell) and the
// dock stays.
TEST(GridInDockEndToEnd, ATapBesideTheGridsCellsSwitchesDeleteModeAndKeepsTheDockThatHidesAfterExecuting) {
  HeadlessDevice device({.width = 240, .height = 320, .dpi = 96});
  ASSERT_TRUE(device.started()) << device.failure();
  constexpr int kTaskBar = 26;
  constexpr int kCell = 48;
  EmptyTheme();
  const std::string children = kHome + "Dock_Bar\\";
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kHome + "page.dat", PageFile({}));
  PutFile(kHome + "0.item", DockFile({.hideAfterExecuting = true, .height = kCell + 12, .colour = kDockGreen}));
  PutFile(children + "0.item", GridInDockFile(kCell));
  PutFile(children + "Grid_0\\0.item", ButtonFile(0, 0));
  PutScript(children + "Grid_0\\0.script", "PlaySound:[Path2]\\child.wav\r\n");
  PutFile(kTheme + "button.bmp", SolidBitmap(kDockBlue));
  PutFile(kTheme + "child.wav", SilentWave());
  const CectlResult shell = device.Run(kShell);
  ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));

  const POINT hosted{kCell / 2, kTaskBar + kCell / 2};
  const POINT deleteButton{2 * kCell + kCell / 2, kTaskBar + kCell / 2};
  const POINT corner{kCell - 6, kTaskBar + kCell - 6};
  const POINT background{230, kTaskBar + kCell + 8};
  const auto shown = [&](const Image& shot) {
    return IsColour(shot.At(background), kDockGreen) && IsGrey(shot.At(hosted)) &&
           IsColour(shot.At(deleteButton), kDockBlue);
  };
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return shown(shot) && IsColour(shot.At(corner), kDockGreen); }));

  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(hosted));
  ASSERT_TRUE(device.LogHasAfter("play " + kTheme + "child.wav", mark));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return Near(shot.At(background), RGB(0, 0, 0)); }));

  device.Run(kShell, {"--show-dock=Bar"}, true);
  ASSERT_TRUE(device.ScreenShows(shown));
  ASSERT_TRUE(device.Tap(deleteButton));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return shown(shot) && !IsColour(shot.At(corner), kDockGreen); }));
  EXPECT_TRUE(Exists(children + "Grid_0\\0.item"));
  device.Close(shell, "MorvixDesktopWindow");
}

}  // namespace
