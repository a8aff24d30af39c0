// ZEPSkins on a headless device, used as a person and as ZEPShell use it: theme files imported
// silently and through the folder question, and the theme list marked and applied.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "testing/e2e/headless_device.h"
#include "theme_file_builder.h"

namespace {

namespace fs = std::filesystem;
using ce::testing::e2e::HeadlessDevice;
using ce::testing::e2e::HostPath;
using ce::testing::e2e::Image;
using ce::testing::e2e::Near;
using ce::testing::e2e::WaitFor;
using ce::testing::e2e::WindowInfo;
using zepskins::testing::ThemeFileBuilder;
using Files = std::map<std::string, std::string>;

constexpr char kZepSkins[] = "\\Program Files\\Murrelkin\\Morvix Desktop\\ZEPSkins.exe";
constexpr char kThemes[] = "\\Program Files\\Murrelkin\\Morvix Desktop\\Themes";
constexpr char kSettingsKey[] = "HKCU\\Software\\Murrelkin\\Morvix Desktop";
constexpr int kWidth = 480;
constexpr int kHeight = 640;
constexpr int kDpi = 192;

void WriteHostFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadHostFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `root` with its content, folders as "<folder>"; links are not followed.
Files Tree(const fs::path& root) {
  Files tree;
  if (!fs::exists(root)) return tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    tree[relative] = it->is_symlink() ? "<link>" : it->is_directory() ? "<folder>" : ReadHostFile(it->path());
  }
  return tree;
}

// Every entry below `root` with its size and time of last change: enough to see any write
// without reading the device's programs again and again.
Files Snapshot(const fs::path& root) {
  Files snapshot;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_symlink() || it->is_directory()) {
      snapshot[relative] = it->is_symlink() ? "<link>" : "<folder>";
      continue;
    }
    const auto written = it->last_write_time().time_since_epoch().count();
    snapshot[relative] = std::to_string(it->file_size()) + "@" + std::to_string(written);
  }
  return snapshot;
}

// The device's entries that differ from `before`, outside the folder `inside` (relative host path)
// and the folders made to hold it.
std::vector<std::string> ChangesOutside(const Files& before, const Files& after, const std::string& inside) {
  std::vector<std::string> changes;
  for (const auto& [path, content] : after) {
    if (path == inside || path.starts_with(inside + "/")) continue;
    if (content == "<folder>" && inside.starts_with(path + "/")) continue;  // made to hold the target
    const auto old = before.find(path);
    if (old == before.end() || old->second != content) changes.push_back(path);
  }
  return changes;
}

class ZEPSkinsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    device_ = std::make_unique<HeadlessDevice>(
        ce::testing::e2e::DeviceOptions{.width = kWidth, .height = kHeight, .dpi = kDpi});
  }
  static void TearDownTestSuite() { device_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(device_->started()) << device_->failure();
    folders_before_ = Folders();
  }
  // The folders a test made go with it, so that no test finds another's themes; a theme list a
  // failed test left open is closed.
  void TearDown() override {
    ce::testing::e2e::Cectl({"post", "ZEPSkins", "WM_CLOSE"});
    for (const fs::path& folder : Folders()) {
      if (!folders_before_.contains(folder) && folders_before_.contains(folder.parent_path())) {
        fs::remove_all(folder);
      }
    }
  }

  static std::set<fs::path> Folders() {
    std::set<fs::path> folders{Fs()};
    for (auto it = fs::recursive_directory_iterator(Fs()); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_directory() && !it->is_symlink()) folders.insert(it->path());
    }
    return folders;
  }

  static HeadlessDevice& Device() { return *device_; }
  static fs::path Fs() { return HostPath("\\"); }

  // Whether a top-level window with this title shows within the time.
  static bool WindowTitled(const std::string& title) {
    return WaitFor([&] { return Device().Windows().find("\t" + title + "\t") != std::string::npos; },
                   std::chrono::seconds(20));
  }
  // Whether the window with this title comes to the front within the time: keys go to the front
  // window, so a key pressed before then is lost.
  static bool InFront(const std::string& title) {
    return WaitFor([&] {
      const DWORD front = Device().ForegroundWindow();
      for (const WindowInfo& window : Device().WindowList())
        if (window.title == title && window.hwnd == front) return true;
      return false;
    }, std::chrono::seconds(20));
  }
  static bool NoZEPSkinsWindows() {
    return WaitFor([] {
      const std::string windows = Device().Windows();
      return windows.find("\tZEPSkins\t") == std::string::npos && windows.find("\tBrowse\t") == std::string::npos &&
             windows.find("\tImport Theme\t") == std::string::npos && windows.find("\tSuccess\t") == std::string::npos &&
             windows.find("\tError\t") == std::string::npos;
    });
  }

  // The interactive road: the folder question answered, `browse_keys` pressed in the folder tree
  // (none leaves "My Device" chosen), OK; the answer's caption ("Success" or "Error").
  static std::string ImportInteractively(const std::string& theme_file,
                                         const std::vector<std::string>& browse_keys = {}) {
    const auto started = Device().Run(kZepSkins, {"/F" + theme_file});
    if (started.code != 0) return "not started: " + started.output;
    if (!InFront("Import Theme")) return "no folder question";
    Device().Key("enter");
    if (!InFront("Browse")) return "no browse dialog";
    for (const std::string& key : browse_keys) Device().Key(key);
    Device().Key("enter");
    std::string answer;
    WaitFor([&] {
      const std::string windows = Device().Windows();
      for (const char* caption : {"Success", "Error"}) {
        if (windows.find(std::string("\t") + caption + "\t") != std::string::npos) answer = caption;
      }
      return !answer.empty();
    }, std::chrono::seconds(20));
    if (answer.empty()) return "no answer";
    Device().Key("enter");
    if (!NoZEPSkinsWindows()) return answer + " but ZEPSkins did not end";
    return answer;
  }

  static std::unique_ptr<HeadlessDevice> device_;
  std::set<fs::path> folders_before_;
};

std::unique_ptr<HeadlessDevice> ZEPSkinsTest::device_;

const std::string kBinary("\x00\xFF\x01zepskin\r\n\x00", 13);

ThemeFileBuilder ValidTheme() {
  ThemeFileBuilder builder;
  builder.Add(u"%s\\defaults.dat", kBinary)
      .Add(u"%s\\weather.dat", std::string(600, '\x42'))
      .Add(u"%s\\Page_Desktop\\page.dat", "page")
      .Add(u"%s\\Page_Desktop\\1.item", std::string("\x06\x00\x00\x00item", 8))
      .Add(u"%s\\_Images\\wall.png", "\x89PNG\r\n\x1A\n");
  return builder;
}

const Files kValidFiles{
    {"defaults.dat", kBinary},
    {"weather.dat", std::string(600, '\x42')},
    {"Page_Desktop", "<folder>"},
    {"Page_Desktop/page.dat", "page"},
    {"Page_Desktop/1.item", std::string("\x06\x00\x00\x00item", 8)},
    {"_Images", "<folder>"},
    {"_Images/wall.png", "\x89PNG\r\n\x1A\n"},
};

TEST_F(ZEPSkinsTest, SilentImportUnpacksAValidThemeFileByteForByte) {
  WriteHostFile(HostPath("\\Temp\\Default.zepskin"), ValidTheme().Build());
  const Files before = Snapshot(Fs());
  const auto run = Device().Run(kZepSkins, {"/I\\Temp\\Default.zepskin/D\\Temp\\Themes\\Default"}, true);
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(Tree(HostPath("\\Temp\\Themes\\Default")), kValidFiles);
  EXPECT_TRUE(ChangesOutside(before, Snapshot(Fs()), "Temp/Themes/Default").empty());
}

TEST_F(ZEPSkinsTest, SilentImportOfHostileFilesWritesOnlyTheGoodEntriesInsideTheTarget) {
  struct Case {
    const char* name;
    std::string file;
    Files written;
  };
  ThemeFileBuilder mixed;
  mixed.Add(u"%s\\..\\up.dat", "up")
      .Add(u"%s\\Page_1\\..\\..\\..\\Windows\\deep.dat", "deep")
      .Add(u"\\Windows\\absolute.dat", "absolute")
      .Add(u"[Path2]\\..\\up.png", "icon up")
      .Add(u"[Path2]\\Weather\\1.png", "icon")
      .Add(u"%s\\defaults.dat", "good")
      .Add(u"%s\\Page_1\\page.dat", "page");
  mixed.AddRecord(u"%s\\past_end.dat", mixed.NextOffset() - 1, 2).AddRecord(u"%s\\far.dat", 0xFFFFFFF0u, 0x40);
  ThemeFileBuilder overlapping;
  overlapping.Add(u"%s\\a.dat", std::string(100, 'a')).Add(u"%s\\b.dat", "b");
  for (int i = 0; i < 20; ++i) overlapping.AddRecord(u"%s\\copy" + std::u16string(1, u'a' + i) + u".dat", 12, 100);
  const Case cases[] = {
      {"mixed", mixed.Build(),
       Files{{"Weather", "<folder>"}, {"Weather/1.png", "icon"}, {"defaults.dat", "good"}, {"Page_1", "<folder>"},
             {"Page_1/page.dat", "page"}}},
      {"overlapping", overlapping.Build(), Files{{"b.dat", "b"}}},
      {"count too large", ThemeFileBuilder().Count(3).Add(u"%s\\defaults.dat", "d").Build(), Files{}},
      {"version 2", ThemeFileBuilder().Version(2).Add(u"%s\\defaults.dat", "d").Build(), Files{}},
  };
  for (const Case& c : cases) {
    WriteHostFile(HostPath("\\Temp\\hostile.zepskin"), c.file);
    fs::remove_all(HostPath("\\Temp\\Hostile"));
    const Files before = Snapshot(Fs());
    const auto run = Device().Run(kZepSkins, {"/I\\Temp\\hostile.zepskin/D\\Temp\\Hostile\\Target"}, true);
    EXPECT_EQ(run.code, 0) << c.name << run.output;
    EXPECT_EQ(Tree(HostPath("\\Temp\\Hostile\\Target")), c.written) << c.name;
    // A file refused whole leaves not even the folders made for it.
    EXPECT_EQ(fs::exists(HostPath("\\Temp\\Hostile")), !c.written.empty()) << c.name;
    EXPECT_EQ(ChangesOutside(before, Snapshot(Fs()), "Temp/Hostile/Target"), std::vector<std::string>{}) << c.name;
  }
}

TEST_F(ZEPSkinsTest, InteractiveImportReportsSuccessForUsableFilesAndErrorForRefusedOnes) {
  ThemeFileBuilder mixed = ValidTheme();
  mixed.Add(u"%s\\..\\escape.dat", "escape").Add(u"\\Windows\\absolute.dat", "absolute");
  WriteHostFile(HostPath("\\Temp\\Blue.Glass.zepskin"), mixed.Build());
  Files before = Snapshot(Fs());
  EXPECT_EQ(ImportInteractively("\\Temp\\Blue.Glass.zepskin"), "Success");
  EXPECT_EQ(Tree(HostPath("\\Blue.Glass")), kValidFiles);
  EXPECT_EQ(ChangesOutside(before, Snapshot(Fs()), "Blue.Glass"), std::vector<std::string>{});

  // The first folder of the device chosen with the arrow key, then one further down and "Up" back
  // to "My Device".
  std::vector<std::string> root_folders;
  for (const auto& entry : fs::directory_iterator(Fs())) {
    if (entry.is_directory()) root_folders.push_back(entry.path().filename().string());
  }
  std::sort(root_folders.begin(), root_folders.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  ASSERT_GE(root_folders.size(), 2u);
  WriteHostFile(HostPath("\\Temp\\Green.zepskin"), ValidTheme().Build());
  EXPECT_EQ(ImportInteractively("\\Temp\\Green.zepskin", {"down"}), "Success");
  EXPECT_EQ(Tree(Fs() / root_folders[0] / "Green"), kValidFiles) << root_folders[0];
  EXPECT_EQ(ImportInteractively("\\Temp\\Green.zepskin", {"down", "down", "softleft"}), "Success");
  EXPECT_EQ(Tree(HostPath("\\Green")), kValidFiles);

  // A file under a folder with a blank in its name, as the shell's open command passes it: "/F"
  // directly followed by the path.
  WriteHostFile(HostPath("\\My Documents\\Blue Sky.zepskin"), ValidTheme().Build());
  before = Snapshot(Fs());
  EXPECT_EQ(ImportInteractively("\\My Documents\\Blue Sky.zepskin"), "Success");
  EXPECT_EQ(Tree(HostPath("\\Blue Sky")), kValidFiles);
  EXPECT_EQ(ChangesOutside(before, Snapshot(Fs()), "Blue Sky"), std::vector<std::string>{});

  // A directory that cannot fit, or a file that is not there: the error, and nothing anywhere (the
  // theme folder made for the import goes again).
  WriteHostFile(HostPath("\\Temp\\Broken.zepskin"), ThemeFileBuilder().Count(100).Add(u"%s\\a.dat", "a").Build());
  for (const char* file : {"\\Temp\\Broken.zepskin", "\\My Documents\\Not There.zepskin"}) {
    before = Snapshot(Fs());
    EXPECT_EQ(ImportInteractively(file), "Error") << file;
    EXPECT_FALSE(fs::exists(HostPath("\\Broken"))) << file;
    EXPECT_FALSE(fs::exists(HostPath("\\Not There"))) << file;
    EXPECT_EQ(ChangesOutside(before, Snapshot(Fs()), "<nothing>"), std::vector<std::string>{}) << file;
  }

  // A file named "..zepskin" would unpack into the folder above the chosen one: refused.
  WriteHostFile(HostPath("\\Temp\\..zepskin"), ValidTheme().Build());
  before = Snapshot(Fs());
  EXPECT_EQ(ImportInteractively("\\Temp\\..zepskin"), "Error");
  EXPECT_EQ(ChangesOutside(before, Snapshot(Fs()), "<nothing>"), std::vector<std::string>{});
}

// The bottom line of row `row`, where its picture's gradient has reached its lower colour.
COLORREF RowBottom(const Image& screen, int row) {
  const int top = (26 * kDpi + 48) / 96;
  const int height = (34 * kDpi + 48) / 96;
  return screen.At(kWidth - 60, top + (row + 1) * height - 2);
}

TEST_F(ZEPSkinsTest, ThemeListMarksTheThemesAndApplyReachesTheShell) {
  for (const char* name : {"Alpha", "Beta", "Gamma"}) {
    const std::string folder = std::string(kThemes) + "\\" + name;
    fs::create_directories(HostPath(folder + "\\Page_Desktop"));
    WriteHostFile(HostPath(folder + "\\defaults.dat"), "");
  }
  const std::string alpha = std::string(kThemes) + "\\Alpha";
  const std::string beta = std::string(kThemes) + "\\Beta";
  const std::string gamma = std::string(kThemes) + "\\Gamma";
  ASSERT_TRUE(Device().RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", alpha));
  ASSERT_TRUE(Device().RegSet(kSettingsKey, "Landscape Theme", "REG_SZ", beta));

  const fs::path probe_log = HostPath("\\Temp\\shell_probe.log");
  fs::remove(probe_log);
  ce::testing::e2e::InstallFile(ce::testing::e2e::BuildFolder() / "zepskins_shell_probe",
                                HostPath("\\Windows\\zepskinsshellprobe.exe"));
  ASSERT_EQ(Device().Run("\\Windows\\zepskinsshellprobe.exe").code, 0);
  ASSERT_TRUE(WaitFor([&] { return ReadHostFile(probe_log) == "ready\n"; }));

  ASSERT_EQ(Device().Run(kZepSkins).code, 0);
  ASSERT_TRUE(Device().WaitWindow("ZEPSkins"));
  const COLORREF marked = RGB(125, 174, 255);
  // Rows in name order: Alpha (portrait) and Beta (landscape) marked, Gamma plain.
  EXPECT_TRUE(Device().ScreenShows([&](const Image& screen) {
    return Near(RowBottom(screen, 0), marked, 16) && Near(RowBottom(screen, 1), marked, 16) &&
           !Near(RowBottom(screen, 2), marked, 40);
  }));

  // A second ZEPSkins brings the first to the front and ends at once.
  EXPECT_EQ(Device().Run(kZepSkins, {"/I\\Temp\\x/D\\Temp\\y"}, true).code, 1);
  EXPECT_FALSE(fs::exists(HostPath("\\Temp\\y")));

  // Gamma becomes the portrait theme: tap its row, then Menu > Set As Portrait Theme.
  const int row_height = (34 * kDpi + 48) / 96;
  const int list_top = (26 * kDpi + 48) / 96;
  ASSERT_TRUE(Device().Tap(kWidth / 2, list_top + 2 * row_height + row_height / 2));
  ASSERT_TRUE(Device().Key("softright"));
  ASSERT_TRUE(Device().Key("down"));
  ASSERT_TRUE(Device().Key("enter"));
  ASSERT_TRUE(Device().Tap(kWidth / 2, list_top + row_height + row_height / 2));  // away from Gamma
  EXPECT_TRUE(Device().ScreenShows([&](const Image& screen) {
    return !Near(RowBottom(screen, 0), marked, 40) && Near(RowBottom(screen, 2), marked, 16);
  }));
  // Nothing is written before Apply.
  EXPECT_EQ(Device().RegGet(kSettingsKey, "Portrait Theme"), "REG_SZ " + alpha);

  // Menu > New Theme, a name typed and saved: an empty theme, listed in the fourth row.
  ASSERT_TRUE(Device().Key("softright"));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Device().Key("down"));
  ASSERT_TRUE(Device().Key("enter"));
  ASSERT_TRUE(WindowTitled("New Theme"));
  for (const char* key : {"n", "e", "w"}) ASSERT_TRUE(Device().Key(key));
  ASSERT_TRUE(Device().Key("softleft"));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(HostPath(std::string(kThemes) + "\\new\\Page_Desktop")); }));
  EXPECT_EQ(Tree(HostPath(std::string(kThemes) + "\\new")), (Files{{"Page_Desktop", "<folder>"}, {"defaults.dat", ""}}));
  EXPECT_TRUE(Device().ScreenShows([&](const Image& screen) {
    return !Near(RowBottom(screen, 3), RGB(255, 255, 255), 8) && !Near(RowBottom(screen, 3), marked, 40) &&
           Near(RowBottom(screen, 2), marked, 16);
  }));

  // Gamma, marked to become the portrait theme, cannot be deleted: the desktop would be left with
  // nothing; Alpha, still the one the desktop shows, neither.
  for (int row : {2, 0}) {
    ASSERT_TRUE(Device().Tap(kWidth / 2, list_top + row * row_height + row_height / 2));
    ASSERT_TRUE(Device().Key("softright"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Device().Key("down"));
    ASSERT_TRUE(Device().Key("enter"));
    ASSERT_TRUE(InFront("Theme In Use")) << row;
    ASSERT_TRUE(Device().Key("enter"));
    ASSERT_TRUE(WaitFor([] { return Device().Windows().find("\tTheme In Use\t") == std::string::npos; })) << row;
  }
  EXPECT_TRUE(fs::exists(HostPath(gamma + "\\defaults.dat")));
  EXPECT_TRUE(fs::exists(HostPath(alpha + "\\defaults.dat")));

  // The new theme tapped, Menu > Delete Theme, and Yes: its folder goes and its row with it.
  ASSERT_TRUE(Device().Tap(kWidth / 2, list_top + 3 * row_height + row_height / 2));
  ASSERT_TRUE(Device().Key("softright"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(Device().Key("down"));
  ASSERT_TRUE(Device().Key("enter"));
  ASSERT_TRUE(WindowTitled("Confirm Delete"));
  ASSERT_TRUE(Device().Key("enter"));
  EXPECT_TRUE(WaitFor([&] { return !fs::exists(HostPath(std::string(kThemes) + "\\new")); }));
  EXPECT_TRUE(Device().ScreenShows([&](const Image& screen) { return Near(RowBottom(screen, 3), RGB(255, 255, 255), 8); }));
  EXPECT_TRUE(fs::exists(HostPath(gamma + "\\defaults.dat")));

  // Menu > Scan For Themes, Yes: a theme on the storage card is found, counted, remembered and
  // listed (in the third row, by name).
  fs::create_directories(HostPath("\\Storage Card\\Card Theme\\Page_1"));
  WriteHostFile(HostPath("\\Storage Card\\Card Theme\\defaults.dat"), "");
  ASSERT_TRUE(Device().Key("softright"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(Device().Key("down"));
  ASSERT_TRUE(Device().Key("enter"));
  ASSERT_TRUE(WindowTitled("Scan for Themes"));
  ASSERT_TRUE(Device().Key("enter"));
  ASSERT_TRUE(WindowTitled("Scan Complete"));
  ASSERT_TRUE(Device().Key("enter"));
  EXPECT_EQ(Device().RegGet("HKCU\\Software\\Murrelkin\\ZEPSkins\\ZEP Themes", "0"), "REG_SZ \\Storage Card\\Card Theme");
  EXPECT_EQ(Device().RegGet("HKCU\\Software\\Murrelkin\\ZEPSkins\\ZEP Themes", "1"), std::nullopt);
  EXPECT_TRUE(Device().ScreenShows([&](const Image& screen) {
    return !Near(RowBottom(screen, 3), RGB(255, 255, 255), 8) && Near(RowBottom(screen, 3), marked, 16) &&
           !Near(RowBottom(screen, 2), marked, 40);
  }));

  ASSERT_TRUE(Device().Key("softleft"));
  EXPECT_TRUE(WaitFor([&] { return ReadHostFile(probe_log) == "ready\nreload 0 0\n"; }));
  EXPECT_TRUE(NoZEPSkinsWindows());
  EXPECT_EQ(Device().RegGet(kSettingsKey, "Portrait Theme"), "REG_SZ " + gamma);
  EXPECT_EQ(Device().RegGet(kSettingsKey, "Landscape Theme"), "REG_SZ " + beta);
}

TEST_F(ZEPSkinsTest, ClosingTheListFromOutsideEndsTheProgramWithoutWriting) {
  ASSERT_TRUE(Device().RegSet(kSettingsKey, "Portrait Theme", "REG_SZ", "\\Nowhere"));
  ASSERT_EQ(Device().Run(kZepSkins).code, 0);
  ASSERT_TRUE(Device().WaitWindow("ZEPSkins"));
  ASSERT_NE(ce::testing::e2e::Cectl({"ps"}).output.find("ZEPSkins"), std::string::npos);
  ASSERT_EQ(ce::testing::e2e::Cectl({"post", "ZEPSkins", "WM_CLOSE"}).code, 0);
  EXPECT_TRUE(WaitFor([] { return ce::testing::e2e::Cectl({"ps"}).output.find("ZEPSkins") == std::string::npos; }));
  EXPECT_EQ(Device().RegGet(kSettingsKey, "Portrait Theme"), "REG_SZ \\Nowhere");
}

}  // namespace
