// The browse pickers on a headless device, driven as a person drives them: taps on rows and tree
// items, the soft keys, the type box and typed keys. The probe program opens each picker and logs
// what it shows and returns; the tests check the log, the registry and the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/taskbar/task_bar_layout.h"
#include "testing/e2e/headless_device.h"
#include "testing/e2e/pixel_search.h"
#include "testing/e2e/probe_log.h"

namespace {

using namespace ce::testing::e2e;

constexpr char kProbe[] = "\\Program Files\\Murrelkin\\Morvix Desktop\\browseprobe.exe";
const ProbeLog kLog("browseprobe");
constexpr char kBrowseKey[] = "HKEY_CURRENT_USER\\Software\\Murrelkin\\Morvix Desktop\\Browse";
constexpr int kWidth = 480;
constexpr int kHeight = 640;
// Height in pixels of the soft key bar at the bottom of the screen and, in the task bar test, of
// the task bar at the top.
constexpr int kMenuBar = 52;
constexpr COLORREF kFolderYellow = RGB(0xF7, 0xC6, 0x39);
constexpr COLORREF kBatteryGreen = RGB(0x21, 0xA5, 0x42);

// One complete report of the picker in front.
struct Report {
  // Screen rectangles keyed by kind, a space and the text shown. Two rows with the same text share
  // a key, so the later one's rectangle stays.
  std::map<std::string, RECT> rects;  // "control 1059", "row Temp", "item Windows"
  std::string folder;
  std::string name;
  bool Has(const std::string& key) const { return rects.count(key) != 0; }
  RECT operator[](const std::string& key) const { return rects.at(key); }
};

// Reads the probe's log from `mark` on and gives the last report that was closed by its "end"
// line. A report still being written is left out, so a test can't act on half a list; with none
// complete yet the result is nullopt.
std::optional<Report> LatestReport(std::size_t mark) {
  std::optional<Report> latest;
  Report building;
  for (const auto& line : kLog.Lines(mark)) {
    if (line.empty() || line[0] != 'r') continue;
    const auto space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string rest = line.substr(space + 1);
    const auto kindEnd = rest.find(' ');
    const std::string kind = rest.substr(0, kindEnd);
    const std::string tail = kindEnd == std::string::npos ? "" : rest.substr(kindEnd + 1);
    if (kind == "end") {
      latest = building;
      building = {};
    } else if (kind == "folder") {
      building.folder = tail;
    } else if (kind == "name") {
      building.name = tail;
    } else if (kind == "row" || kind == "item" || kind == "drop" || kind == "control") {
      // A control id has no spaces, so the first space ends it: "1059 10 60 470 100" gives the key
      // "control 1059". Shown text can contain spaces and even a bar, so there the last bar is the
      // divider: "My Device|0 52 480 92" gives "item My Device".
      const auto bar = kind == "control" ? tail.find(' ') : tail.rfind('|');
      if (bar == std::string::npos) continue;
      std::istringstream numbers(tail.substr(bar + 1));
      RECT r{};
      numbers >> r.left >> r.top >> r.right >> r.bottom;
      // Extraction fails when fewer than four numbers can be read, and the entry is then dropped
      // rather than kept with zeros.
      if (numbers) building.rects[kind + " " + tail.substr(0, bar)] = r;
    }
  }
  return latest;
}

// Polls the log until a complete report satisfies `ok`, and returns that report. On a timeout it
// returns an empty Report, with "" for folder and name and no rectangles, so a caller that depends
// on the state must check what it got.
Report WaitReport(std::size_t mark, const std::function<bool(const Report&)>& ok,
                  std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
  Report found;
  WaitFor(
      [&] {
        const auto latest = LatestReport(mark);
        if (!latest || !ok(*latest)) return false;
        found = *latest;
        return true;
      },
      timeout);
  return found;
}

// One device serves the whole suite, so files and registry values that one test leaves are still
// there for the next.
class BrowseE2eTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = std::make_unique<HeadlessDevice>(DeviceOptions{.width = kWidth, .height = kHeight, .dpi = 192});
    ASSERT_TRUE(device_->started()) << device_->failure();
    InstallFile(BuildFolder() / "foundation_browse_probe", HostPath(kProbe));
    fs::create_directories(HostPath("\\Temp\\Browse\\Deep"));
    for (const char* name : {"\\Temp\\Browse\\a.wav", "\\Temp\\Browse\\b.wav"}) {
      std::ofstream(HostPath(name)) << "RIFF";
    }
  }
  static void TearDownTestSuite() { device_.reset(); }

  HeadlessDevice& device() { return *device_; }

  std::size_t Start(const std::vector<std::string>& args) {
    // The mark is taken before the launch, so the probe's first lines lie after it and those of
    // earlier runs before it. A picker is still open when this returns; the caller drives it and
    // reads the log from the mark.
    const std::size_t mark = device().LogMark();
    EXPECT_EQ(device().Run(kProbe, args).code, 0);
    return mark;
  }
  // ASSERT_TRUE in a helper ends just the helper: a failed tap is recorded, but the test goes on
  // to its next line.
  void Tap(POINT at) { ASSERT_TRUE(device().Tap(at.x, at.y)); }
  // Aims at the middle of either half of the bottom bar: with 480 by 640 pixels and a bar of 52,
  // the left key is tapped at (120, 614) and the right one at (360, 614).
  void TapSoftKey(bool left) { Tap(POINT{left ? kWidth / 4 : kWidth * 3 / 4, kHeight - kMenuBar / 2}); }

  // Taps the row, tree item or drop-down entry shown as `text`, dragging the list up a little at
  // a time until it is in view.
  void TapShown(std::size_t mark, const std::string& kind, const std::string& text) {
    const std::string key = kind + " " + text;
    Report now = WaitReport(mark, [&](const Report& r) { return r.Has(key); }, std::chrono::seconds(5));
    for (int drags = 0; drags < 12 && !now.Has(key) && now.Has("control 1108"); ++drags) {
      const RECT list = now["control 1108"];
      device().Drag(list.left + 100, list.bottom - 40, list.left + 100, list.bottom - 180);
      now = WaitReport(mark, [&](const Report& r) { return r.Has(key); }, std::chrono::seconds(3));
    }
    ASSERT_TRUE(now.Has(key)) << text;
    Tap(Centre(now[key]));
  }

  static std::unique_ptr<HeadlessDevice> device_;
};

std::unique_ptr<HeadlessDevice> BrowseE2eTest::device_;

TEST_F(BrowseE2eTest, FolderPickerOpensFoldersByTapsAndGivesThePath) {
  std::size_t mark = Start({"folder"});
  WaitReport(mark, [](const Report& r) { return r.Has("item Temp"); });
  TapShown(mark, "item", "Temp");
  // The tap selects the item and the right arrow opens it. The child must be in the tree before it
  // can be tapped, so each level waits for the next name.
  ASSERT_TRUE(device().Key("right"));
  WaitReport(mark, [](const Report& r) { return r.Has("item Browse"); });
  TapShown(mark, "item", "Browse");
  ASSERT_TRUE(device().Key("right"));
  WaitReport(mark, [](const Report& r) { return r.Has("item Deep"); });
  TapShown(mark, "item", "Deep");
  // In this picker the left soft key accepts and the right one cancels, while in the file picker
  // left goes up and right cancels. An accepted folder comes back with a trailing backslash.
  TapSoftKey(true);
  EXPECT_TRUE(kLog.Logged(mark, "folder end 1 \\Temp\\Browse\\Deep\\"));

  mark = Start({"folder"});
  WaitReport(mark, [](const Report& r) { return r.Has("item My Device"); });
  TapSoftKey(false);
  EXPECT_TRUE(kLog.Logged(mark, "folder end 0 "));
}

TEST_F(BrowseE2eTest, FilePickerWalksByTapsAndRemembersTheFolder) {
  std::size_t mark = Start({"file", "Sounds"});
  const Report root = WaitReport(mark, [](const Report& r) { return r.folder == "\\" && r.Has("row Temp"); });
  ASSERT_TRUE(root.Has("row Temp"));
  // Folder rows show the shell's folder icon left of their names.
  const RECT temp = root["row Temp"];
  // The icon is looked for in the first 80 pixels of the row, over its full height, so that yellow
  // elsewhere on the screen can't satisfy the check.
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    return AnyPixel(shot, RECT{temp.left, temp.top, temp.left + 80, temp.bottom},
                    [](COLORREF c) { return Near(c, kFolderYellow, 12); });
  }));
  TapShown(mark, "row", "Temp");
  WaitReport(mark, [](const Report& r) { return r.folder == "\\Temp"; });
  TapShown(mark, "row", "Browse");
  const Report browse = WaitReport(mark, [](const Report& r) { return r.folder == "\\Temp\\Browse"; });
  // The subfolder first, then the sounds.
  ASSERT_TRUE(browse.Has("row Deep"));
  // The row may show the name with or without its extension, and the test takes either; the name
  // field must hold the full path in both cases.
  const std::string b = browse.Has("row b") ? "b" : "b.wav";
  ASSERT_TRUE(browse.Has("row " + b));
  EXPECT_LT(browse["row Deep"].top, browse["row " + b].top);
  TapShown(mark, "row", b);
  const Report chosen = WaitReport(mark, [](const Report& r) { return r.name == "\\Temp\\Browse\\b.wav"; });
  ASSERT_EQ(chosen.name, "\\Temp\\Browse\\b.wav");
  // Enter goes to the control that has the focus, so control 1059 is tapped first.
  Tap(Centre(chosen["control 1059"]));
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(kLog.Logged(mark, "file end 1 \\Temp\\Browse\\b.wav"));
  // The remembered folder is kept under the name given on the probe's command line, here "Sounds",
  // and is the chosen file's folder without a trailing backslash.
  EXPECT_EQ(device().RegGet(kBrowseKey, "Sounds"), std::optional<std::string>("REG_SZ \\Temp\\Browse"));

  // The next pick of a sound starts there; "Up" leads out of it.
  mark = Start({"file", "Sounds"});
  const Report again = WaitReport(mark, [](const Report& r) { return r.Has("row Deep"); });
  EXPECT_EQ(again.folder, "\\Temp\\Browse");
  TapSoftKey(true);
  const Report up = WaitReport(mark, [](const Report& r) { return r.folder == "\\Temp"; });
  EXPECT_TRUE(up.Has("row Browse"));
  TapSoftKey(false);
  EXPECT_TRUE(kLog.Logged(mark, "file end 0 "));
}

// The picker has no soft key to accept: the task bar's "ok", in the time's place while the picker
// is in front, takes the chosen file as Enter does; once it is gone the time is back.
TEST_F(BrowseE2eTest, FilePickerIsAcceptedByTheTaskBarsOk) {
  const std::size_t mark = Start({"file", "Sounds"});
  WaitReport(mark, [](const Report& r) { return r.Has("row Temp"); });
  TapShown(mark, "row", "Temp");
  WaitReport(mark, [](const Report& r) { return r.folder == "\\Temp"; });
  TapShown(mark, "row", "Browse");
  const Report browse = WaitReport(mark, [](const Report& r) { return r.Has("row Deep"); });
  const std::string a = browse.Has("row a") ? "a" : "a.wav";
  TapShown(mark, "row", a);
  WaitReport(mark, [](const Report& r) { return r.name == "\\Temp\\Browse\\a.wav"; });
  const RECT place = ce::shell::LayOutTaskBar(kWidth, kMenuBar).clock;
  // A square at the right end of the clock's place, as wide as the bar is high. With a right edge
  // of 480 it spans x 428 to 480.
  const RECT ok{place.right - kMenuBar, 0, place.right, kMenuBar};
  // The button's frame: a light line down its right side, where the time has none.
  const auto framed = [&](const Image& shot) {
    // With the bar at 52 pixels this is the column 9 pixels left of the right edge (52 / 6 = 8,
    // plus 1), read over y 17 to 33. One pixel there that is not light means no frame.
    const int x = ok.right - kMenuBar / 6 - 1;
    for (int y = kMenuBar / 3; y < kMenuBar * 2 / 3; ++y)
      if (!IsLight(shot.At(x, y))) return false;
    return true;
  };
  ASSERT_TRUE(device().ScreenShows(framed)) << "the task bar shows ok";
  Tap(Centre(ok));
  EXPECT_TRUE(kLog.Logged(mark, "file end 1 \\Temp\\Browse\\a.wav"));
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) { return !framed(shot); })) << "the time is back";
}

TEST_F(BrowseE2eTest, ControlPanelTypeListsTheDevicesAppletsWithTheirIcons) {
  const std::size_t mark = Start({"file", "Executables", "pa"});
  const Report first = WaitReport(mark, [](const Report& r) { return r.Has("control 1004"); });
  ASSERT_TRUE(first.Has("control 1004"));
  // The type box drops its list: "Installed Apps", "Control Panel", then the filter's types.
  Tap(Centre(first["control 1004"]));
  const Report dropped = WaitReport(mark, [](const Report& r) { return r.Has("drop Control Panel"); });
  ASSERT_TRUE(dropped.Has("drop Installed Apps"));
  EXPECT_LT(dropped["drop Installed Apps"].top, dropped["drop Control Panel"].top);
  EXPECT_LT(dropped["drop Control Panel"].top, dropped["drop Sound Files"].top);
  TapShown(mark, "drop", "Control Panel");
  const Report applets = WaitReport(mark, [](const Report& r) { return r.Has("row Power"); });
  for (const char* name : {"Backlight", "Bluetooth", "Power"}) EXPECT_TRUE(applets.Has(std::string("row ") + name)) << name;
  ASSERT_TRUE(applets.Has("row Power"));
  const RECT power = applets["row Power"];
  EXPECT_TRUE(device().ScreenShows([&](const Image& shot) {
    return AnyPixel(shot, RECT{power.left, power.top, power.left + 80, power.bottom},
                    [](COLORREF c) { return Near(c, kBatteryGreen, 12); });
  }));
  TapShown(mark, "row", "Power");
  const Report chosen = WaitReport(mark, [](const Report& r) { return !r.name.empty(); });
  // An applet is named by its module's path, a comma and a number; the remembered folder checked
  // below is the module's folder, so the ",1" plays no part in it.
  EXPECT_EQ(chosen.name, "\\Windows\\cplmain.cpl,1");
  Tap(Centre(chosen["control 1059"]));
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(kLog.Logged(mark, "file end 1 \\Windows\\cplmain.cpl,1"));
  EXPECT_EQ(device().RegGet(kBrowseKey, "Executables"), std::optional<std::string>("REG_SZ \\Windows"));
}

TEST_F(BrowseE2eTest, RegistryPickerOpensKeysByTapsDownToAValue) {
  ASSERT_TRUE(device().RegSet("HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation", "Angle", "REG_DWORD", "90"));
  const std::size_t mark = Start({"registry"});
  WaitReport(mark, [](const Report& r) { return r.Has("row HKEY_USERS"); });
  TapShown(mark, "row", "HKEY_CURRENT_USER");
  WaitReport(mark, [](const Report& r) { return r.folder == "HKEY_CURRENT_USER"; });
  TapSoftKey(true);  // "Up": the four roots again
  WaitReport(mark, [](const Report& r) { return r.folder == "\\" && r.Has("row HKEY_USERS"); });
  TapShown(mark, "row", "HKEY_LOCAL_MACHINE");
  WaitReport(mark, [](const Report& r) { return r.folder == "HKEY_LOCAL_MACHINE"; });
  TapShown(mark, "row", "System");
  WaitReport(mark, [](const Report& r) { return r.folder == "HKEY_LOCAL_MACHINE\\System"; });
  TapShown(mark, "row", "GDI");
  WaitReport(mark, [](const Report& r) { return r.folder == "HKEY_LOCAL_MACHINE\\System\\GDI"; });
  TapShown(mark, "row", "Rotation");
  WaitReport(mark, [](const Report& r) { return r.folder == "HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation"; });
  TapShown(mark, "row", "Angle");
  // The wait relies on the name field staying empty while keys are opened, so the first name that
  // is not empty is taken as the tapped value.
  const Report chosen = WaitReport(mark, [](const Report& r) { return !r.name.empty(); });
  EXPECT_EQ(chosen.name, "HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation\\Angle");
  Tap(Centre(chosen["control 1059"]));
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(kLog.Logged(mark, "registry end 1 HKEY_LOCAL_MACHINE\\System\\GDI\\Rotation\\Angle"));
}

TEST_F(BrowseE2eTest, FavoritePickerStaysInTheFavoritesFolder) {
  // The first run just asks the device where its favourites are and opens no picker. The answer is
  // needed before the picker starts, so that Site.url is already there when the list is filled.
  std::size_t mark = Start({"favorites-folder"});
  std::string folder;
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& line : kLog.Lines(mark))
      if (line.rfind("favorites ", 0) == 0) folder = line.substr(10);
    return !folder.empty();
  }));
  fs::create_directories(HostPath(folder));
  std::ofstream(HostPath(folder + "Site.url")) << "[InternetShortcut]\nURL=http://example.com/\n";
  // The logged path ends in a backslash but the picker reports its folder without one, so the last
  // character is cut for the comparisons.
  const std::string root = folder.substr(0, folder.size() - 1);

  mark = Start({"favorite"});
  const Report first = WaitReport(mark, [&](const Report& r) { return r.folder == root; });
  EXPECT_EQ(first.folder, root);
  TapSoftKey(true);  // "Up" stops at the favourites folder
  const std::string site = first.Has("row Site") ? "Site" : "Site.url";
  TapShown(mark, "row", site);
  const Report chosen = WaitReport(mark, [](const Report& r) { return !r.name.empty(); });
  // Also shows that the "Up" tap left the folder as it was: this report is later, and its folder
  // is still the root.
  EXPECT_EQ(chosen.folder, root);
  EXPECT_EQ(chosen.name, folder + "Site.url");
  Tap(Centre(chosen["control 1059"]));
  ASSERT_TRUE(device().Key("enter"));
  EXPECT_TRUE(kLog.Logged(mark, "favorite end 1 " + folder + "Site.url"));
}

}  // namespace
