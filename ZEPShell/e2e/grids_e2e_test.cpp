#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "author_ui.h"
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

const std::string kPage = kTheme + "Page_Home\\";
const std::string kCells = kPage + "Grid_0\\";

// A cell record: filled or empty, its text and contact id, on its default icon.
Bytes Cell(bool filled, const std::string& text = "", std::int32_t contact = 0) {
  return Concat({Byte(filled ? 0 : 1), WireString(text), WireString(""), Int32(contact), Byte(1)});
}

// A 1 x 3 grid named "Apps" at the left of its owner: two cells, and the last position holds the
// theme's red delete button.
struct GridSetup {
  std::int32_t type = 2;
  int cell = 48;
  int top = 0;
  std::int32_t docking = 0;
  bool tapToAdd = false;
  Bytes cells{};
  std::string folder = "[Path]\\Page_Home\\Grid_0\\";
};

Bytes GridRecord(const GridSetup& g) {
  const Bytes payload =
      Concat({Int32(0), Int32(g.top), Int32(3 * g.cell), Int32(g.top + g.cell), Int32(0), Int32(g.type), WireString("Apps"),
              WireString(""), WireString(""), WireString(""), WireString(""), WireString(""),
              WireString("[Path]\\button.bmp"), Int32(g.docking), Int32(g.cell), Int32(g.cell), Int32(1), Int32(3),
              Byte(0), Byte(0), Byte(1), Int32(2), g.cells, Byte(g.tapToAdd ? 1 : 0), Byte(0), FontBytes(6, 0xFFFFFF),
              Byte(0), Int32(0), WireString(g.folder), Byte(0), Int32(1), Byte(1), Byte(0)});
  return Concat({Int32(13), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

// The widget grid whose cell 0 hosts item 0 of its folder (or is empty).
Bytes GridFile(int cell, bool hosting) {
  return GridRecord({.cell = cell, .cells = Concat({Cell(hosting, hosting ? "0" : ""), Cell(false)})});
}

// Where the record on disk first differs from `expected` past its size; empty when it is that
// record. The writer pads what it sized for the full paths with zeros.
std::string SavedDifference(const std::string& path, const Bytes& expected) {
  const Bytes saved = FileBytes(path);
  for (std::size_t i = 8; i < std::max(saved.size(), expected.size()); ++i) {
    const int want = i < expected.size() ? expected[i] : 0;
    const int got = i < saved.size() ? saved[i] : -1;
    if (want != got)
      return "byte " + std::to_string(i) + " is " + std::to_string(got) + ", not " + std::to_string(want) + " (" +
             std::to_string(saved.size()) + " bytes saved)";
  }
  return "";
}

// A folder below the theme as records hold it: the theme's part written "[Path]\" while the folder
// exists.
std::string WrittenFolder(const std::string& inTheme) {
  return std::filesystem::exists(HostPath(kTheme + inTheme)) ? "[Path]\\" + inTheme : kTheme + inTheme;
}

// Waits until the record on disk is `expected`.
::testing::AssertionResult Saved(const std::string& path, const Bytes& expected) {
  std::string difference;
  if (WaitFor([&] { return (difference = SavedDifference(path, expected)).empty(); }))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << ": " << difference;
}

bool IsRed(COLORREF c) { return GetRValue(c) > 180 && GetGValue(c) < 80 && GetBValue(c) < 80; }
bool IsGrey(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3 >= 64 && !IsRed(c); }

bool GoneWithin(const std::string& device_path, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::filesystem::exists(HostPath(device_path))) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// A device of the parameter's screen; the desktop, once started, is closed after the test.
class GridsEndToEnd : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override { ASSERT_TRUE(device.started()) << device.failure(); }
  void TearDown() override {
    if (shell_) device.Close(*shell_, "MorvixDesktopWindow");
  }

  void StartShell() {
    shell_ = device.Run(kShell);
    ASSERT_TRUE(device.WaitWindow("MorvixDesktopWindow"));
  }
  // A grid of `type` with two empty cells on the page; a tap on the first one, the picker's only
  // entry and No to the question fill it with `chosen`, and the page's record keeps it.
  void FillFirstCellThroughThePicker(std::int32_t type, const std::string& chosen);

  const Screen& s = GetParam();
  HeadlessDevice device{{.width = s.width, .height = s.height, .dpi = s.dpi}};
  const int taskBar = 26 * s.dpi / 96;
  const int cell = 48 * s.dpi / 96;

 private:
  std::optional<CectlResult> shell_;
};

TEST_P(GridsEndToEnd, AHostedWidgetTakesTapsAndDeleteModeRemovesItWithItsFiles) {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({}));
  PutFile(kPage + "0.item", GridFile(cell, true));
  PutFile(kTheme + "button.bmp", SolidBitmap(RGB(255, 0, 0)));
  PutFile(kCells + "0.item", ButtonFile(0, 0));
  PutScript(kCells + "0.script", "PlaySound:[Path2]\\child.wav\r\n");
  PutFile(kTheme + "child.wav", SilentWave());
  ASSERT_NO_FATAL_FAILURE(StartShell());

  const int middle = taskBar + cell / 2;
  const auto shown = [&](const Image& shot) {
    return IsGrey(shot.At(cell / 2, middle)) && IsRed(shot.At(2 * cell + cell / 2, middle)) &&
           !IsGrey(shot.At(cell + cell / 2, middle));
  };
  ASSERT_TRUE(device.ScreenShows(shown));

  // The hosted button gets the tap on its cell.
  std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(cell / 2, middle));
  EXPECT_TRUE(device.LogHasAfter("play " + kTheme + "child.wav", mark));

  // The delete button's place turns delete mode on: the filled cell carries the overlay at its
  // bottom-right corner.
  ASSERT_TRUE(device.Tap(2 * cell + cell / 2, middle));
  const int corner = 5 * s.dpi / 96;
  ASSERT_TRUE(device.ScreenShows(
      [&](const Image& shot) { return IsRed(shot.At(cell - 1 - corner, taskBar + cell - 1 - corner)); }));

  // A tap on the filled cell removes the item with its files and saves the emptied cell.
  ASSERT_TRUE(device.Tap(cell / 2, middle));
  EXPECT_TRUE(GoneWithin(kCells + "0.item", std::chrono::seconds(10)));
  EXPECT_TRUE(GoneWithin(kCells + "0.script", std::chrono::seconds(10)));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return !IsGrey(shot.At(cell / 2, middle)) && !IsRed(shot.At(cell - 1 - corner, taskBar + cell - 1 - corner));
  }));
  // The record holds the emptied cell.
  EXPECT_TRUE(Saved(kPage + "0.item", GridFile(cell, false)));
}

// The device's answers to a cell's filling: the picker's only entry, named and taken from its name
// box as a person does, and No to the custom-icon question.
class CellFilling {
 public:
  CellFilling(HeadlessDevice& device, int dpi) : device_(device), dpi_(dpi) {}

  void PickOnlyEntry() {
    RECT open{};
    ASSERT_TRUE(WaitFor([&] {
      for (const WindowInfo& w : author_ui::Visible(device_, "Dialog"))
        if (w.title == "Open") open = w.rect;
      return open.right > open.left;
    })) << device_.Windows();
    ASSERT_TRUE(device_.Tap(At(open, kFirstFileRow)));
    ASSERT_TRUE(device_.Tap(At(open, kNameBox)));
    ASSERT_TRUE(device_.Key("enter"));
  }

  void AnswerNo() {
    ASSERT_TRUE(WaitFor([&] { return author_ui::DialogOpen(device_, "Morvix Desktop"); })) << device_.Windows();
    ASSERT_TRUE(device_.Key("tab"));
    ASSERT_TRUE(device_.Key("enter"));
    ASSERT_TRUE(WaitFor([&] { return author_ui::Visible(device_, "Dialog").empty(); })) << device_.Windows();
  }

 private:
  // The picker's first row under its name and type boxes, and its name box, in the picker at
  // 96 DPI.
  static constexpr POINT kFirstFileRow{96, 93};
  static constexpr POINT kNameBox{100, 13};
  POINT At(const RECT& picker, POINT p) const {
    return POINT{picker.left + p.x * dpi_ / 96, picker.top + p.y * dpi_ / 96};
  }

  HeadlessDevice& device_;
  int dpi_;
};

void PutPage() {
  PutFile(kTheme + "defaults.dat", DefaultsFile("Home"));
  PutFile(kTheme + "Page_Home\\page.dat", PageFile({}));
  PutFile(kTheme + "button.bmp", SolidBitmap(RGB(255, 0, 0)));
}

// A shortcut to the stand-in program, alone in the folder the picker remembers for programs.
const std::string kTool = "\\Tools\\Tool.lnk";
void PutTool(HeadlessDevice& device) {
  const std::string target = "\\Windows\\cprog.exe";
  const std::string link = std::to_string(target.size()) + "#" + target;
  PutFile(kTool, Bytes(link.begin(), link.end()));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Browse", "Executables", "REG_SZ", "\\Tools"));
}

void GridsEndToEnd::FillFirstCellThroughThePicker(std::int32_t type, const std::string& chosen) {
  PutPage();
  const GridSetup empty{.type = type, .cell = cell, .tapToAdd = true, .cells = Concat({Cell(false), Cell(false)})};
  PutFile(kPage + "0.item", GridRecord(empty));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return IsRed(shot.At(2 * cell + cell / 2, taskBar + cell / 2)); }));

  CellFilling filling(device, s.dpi);
  ASSERT_TRUE(device.Tap(cell / 2, taskBar + cell / 2));
  ASSERT_NO_FATAL_FAILURE(filling.PickOnlyEntry());
  ASSERT_NO_FATAL_FAILURE(filling.AnswerNo());
  GridSetup filled = empty;
  filled.cells = Concat({Cell(true, chosen), Cell(false)});
  filled.folder = WrittenFolder("Page_Home\\Grid_0\\");
  EXPECT_TRUE(Saved(kPage + "0.item", GridRecord(filled)));
}

TEST_P(GridsEndToEnd, AnEmptyShortcutCellIsFilledThroughThePickerAndStartsItsProgram) {
  ASSERT_NO_FATAL_FAILURE(PutTool(device));
  ASSERT_NO_FATAL_FAILURE(FillFirstCellThroughThePicker(0, kTool));

  // The filled cell starts the program behind the shortcut.
  const std::size_t mark = device.LogMark();
  ASSERT_TRUE(device.Tap(cell / 2, taskBar + cell / 2));
  EXPECT_TRUE(device.LogHasAfter("cprog.exe: started", mark));
}

TEST_P(GridsEndToEnd, TheHoldMenuGivesACellACustomPictureAndTakesItBack) {
  PutPage();
  ASSERT_NO_FATAL_FAILURE(PutTool(device));
  PutFile("\\Pics\\blue.bmp", SolidBitmap(RGB(0, 0, 255)));
  ASSERT_TRUE(device.RegSet(kSettingsKey + "\\Browse", "Graphics", "REG_SZ", "\\Pics"));
  GridSetup grid{.type = 0, .cell = cell, .cells = Concat({Cell(true, kTool), Cell(false)})};
  PutFile(kPage + "0.item", GridRecord(grid));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  const POINT middle{cell / 2, taskBar + cell / 2};
  const auto blue = [&](const Image& shot) {
    const COLORREF c = shot.At(middle);
    return GetBValue(c) > 180 && GetRValue(c) < 80 && GetGValue(c) < 80;
  };
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return IsRed(shot.At(2 * cell + cell / 2, middle.y)); }));
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return !blue(shot); }));
  grid.folder = WrittenFolder("Page_Home\\Grid_0\\");

  // "Customize icon": the picker's picture shows in the cell and is kept with it.
  ASSERT_NO_FATAL_FAILURE(author_ui::Choose(device, middle, "rr", 0));
  ASSERT_NO_FATAL_FAILURE(CellFilling(device, s.dpi).PickOnlyEntry());
  EXPECT_TRUE(device.ScreenShows(blue));
  grid.cells = Concat({Byte(0), WireString(kTool), WireString("\\Pics\\blue.bmp"), Int32(0), Byte(0), Cell(false)});
  EXPECT_TRUE(Saved(kPage + "0.item", GridRecord(grid)));

  // "Use default icon" gives the system icon back and forgets the picture.
  ASSERT_NO_FATAL_FAILURE(author_ui::Choose(device, middle, "rr", 1));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return !blue(shot); }));
  grid.cells = Concat({Cell(true, kTool), Cell(false)});
  EXPECT_TRUE(Saved(kPage + "0.item", GridRecord(grid)));
}

TEST_P(GridsEndToEnd, AContactCellIsFilledThroughTheChooserAndShowsTheContactsPicture) {
  const fs::path picture = fs::temp_directory_path() / ("grid_contact_" + std::to_string(::getpid()) + ".bmp");
  {
    const Bytes bitmap = SolidBitmap(RGB(0, 0, 255));
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bitmap.data()),
                                                   static_cast<std::streamsize>(bitmap.size()));
  }
  const std::string ann = PimAdd({"contact", "Ann", "--picture", picture.string()});
  fs::remove(picture);
  ASSERT_FALSE(ann.empty());
  // The chooser of the next test lists its own contact alone.
  const std::unique_ptr<const std::string, void (*)(const std::string*)> added(
      &ann, [](const std::string* oid) { Cectl({"pim", "del", *oid}); });
  PutPage();
  const GridSetup empty{.type = 1, .cell = cell, .tapToAdd = true, .cells = Concat({Cell(false), Cell(false)})};
  PutFile(kPage + "0.item", GridRecord(empty));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) { return IsRed(shot.At(2 * cell + cell / 2, taskBar + cell / 2)); }));

  // The chooser lists the one contact; Enter takes it.
  ASSERT_TRUE(device.Tap(cell + cell / 2, taskBar + cell / 2));
  ASSERT_TRUE(WaitFor([&] { return !author_ui::Visible(device, "Dialog").empty(); })) << device.Windows();
  ASSERT_TRUE(device.Key("enter"));
  CellFilling filling(device, s.dpi);
  ASSERT_NO_FATAL_FAILURE(filling.AnswerNo());

  // The contact's own picture fills the cell; the record keeps its id and name.
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) {
    const COLORREF c = shot.At(cell + cell / 2, taskBar + cell / 2);
    return GetBValue(c) > 180 && GetRValue(c) < 80 && GetGValue(c) < 80;
  }));
  GridSetup filled = empty;
  filled.cells = Concat({Cell(false), Cell(true, "Ann", static_cast<std::int32_t>(std::stoul(ann, nullptr, 16)))});
  filled.folder = WrittenFolder("Page_Home\\Grid_0\\");
  EXPECT_TRUE(Saved(kPage + "0.item", GridRecord(filled)));
}

TEST_P(GridsEndToEnd, AnEmptyBookmarkCellIsFilledThroughTheFavouritesPicker) {
  const std::string favourite = "\\Windows\\Favorites\\News.url";
  PutScript(favourite, "[InternetShortcut]\r\nURL=http://news.example/\r\n");
  ASSERT_NO_FATAL_FAILURE(FillFirstCellThroughThePicker(3, favourite));
}

// A blue dock across the top of a screen `width` wide, `height` high, that hides after a child's
// tap; its record keeps the rectangle it was saved with.
Bytes HidingDockFile(int width, int height) {
  const Bytes payload = Concat({Int32(0), Int32(0), Int32(width), Int32(height), Int32(1), WireString(""), WireString("Bar"),
                                Int32(4), Byte(0), Byte(1), Int32(100), Byte(0), WireString(""), Byte(1), Int32(0),
                                Int32(height), Int32(RGB(0, 0, 255)), Byte(1)});
  return Concat({Int32(4), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}

TEST_P(GridsEndToEnd, AGridDockedInADockTogglesDeleteModeWithoutHidingIt) {
  PutPage();
  PutFile(kPage + "0.item", HidingDockFile(s.width, 2 * cell));
  const std::string inDock = kPage + "Dock_Bar\\";
  // Docked to the bottom of the dock: the lower of its two cell rows.
  const GridSetup grid{.type = 0, .cell = cell, .top = cell, .docking = 2, .cells = Concat({Cell(true, "\\Windows\\cprog.exe"), Cell(false)}),
                       .folder = "[Path]\\Page_Home\\Dock_Bar\\Grid_0\\"};
  PutFile(inDock + "0.item", GridRecord(grid));
  ASSERT_NO_FATAL_FAILURE(StartShell());
  const auto blue = [](COLORREF c) { return GetBValue(c) > 180 && GetRValue(c) < 80 && GetGValue(c) < 80; };
  const POINT dockAbove{cell / 2, taskBar + cell / 2};
  const POINT deleteButton{2 * cell + cell / 2, taskBar + cell + cell / 2};
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return blue(shot.At(dockAbove)) && IsRed(shot.At(deleteButton)) && !IsRed(shot.At(deleteButton.x, dockAbove.y));
  }));

  // The delete button's place toggles delete mode: the dock stays.
  ASSERT_TRUE(device.Tap(deleteButton));
  const int corner = 5 * s.dpi / 96;
  ASSERT_TRUE(device.ScreenShows([&](const Image& shot) {
    return IsRed(shot.At(cell - 1 - corner, taskBar + 2 * cell - 1 - corner)) && blue(shot.At(dockAbove));
  }));
  // The filled cell's tap empties it, and then the dock hides.
  ASSERT_TRUE(device.Tap(cell / 2, taskBar + cell + cell / 2));
  GridSetup emptied = grid;
  emptied.cells = Concat({Cell(false, "\\Windows\\cprog.exe"), Cell(false)});
  emptied.folder = WrittenFolder("Page_Home\\Dock_Bar\\Grid_0\\");
  EXPECT_TRUE(Saved(inDock + "0.item", GridRecord(emptied)));
  EXPECT_TRUE(device.ScreenShows([&](const Image& shot) { return !blue(shot.At(dockAbove)); }));
}

INSTANTIATE_TEST_SUITE_P(Screens, GridsEndToEnd,
                         ::testing::Values(Screen{240, 320, 96}, Screen{480, 640, 192}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::to_string(info.param.dpi) + "dpi"; });

}  // namespace
