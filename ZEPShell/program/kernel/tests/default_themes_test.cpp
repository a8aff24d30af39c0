/*
 * Checks how the default themes are chosen, imported and cleaned up at start-up. The first tests
 * cover the pure part, from screen size to file name, folder and setting. The fixture tests run
 * the real installer on a device folder tree kept on the host, with a stub in place of the import
 * program, and look at the files and registry settings left behind. Their time bounds tell waiting
 * for an import from giving up on it.
 */
#include "program/kernel/default_themes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <windows.h>

#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/registry/registry.h"
#include "kernel/device/device_root.h"

namespace {

namespace fs = std::filesystem;

// The same folder twice: as the installer sees it on the device, and below as a path relative to
// the device root on the host.
const std::u16string kProgramFolder = u"\\Program Files\\Test\\";
const fs::path kHostProgramFolder = "Program Files/Test";

struct SizeCase {
  int width, height;
  int expectedWidth, expectedHeight;
};

class ThemeFileSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ThemeFileSizes, MapLargeAndTallScreensToTheNamedSizes) {
  const SizeCase& c = GetParam();
  const ThemeSize size = ThemeFileSize(c.width, c.height);
  EXPECT_EQ(size.width, c.expectedWidth);
  EXPECT_EQ(size.height, c.expectedHeight);
}

// Heights and widths are cut to the sizes theme files exist in: 480x800 becomes 480x640 and
// 800x480 becomes 640x480, while 240x320 stays. The last case shows that a large square does not
// stay square: 1024x1024 gives 640x1024.
INSTANTIATE_TEST_SUITE_P(Cases, ThemeFileSizes,
                         ::testing::Values(SizeCase{480, 800, 480, 640}, SizeCase{800, 480, 640, 480},
                                           SizeCase{240, 400, 240, 320}, SizeCase{400, 240, 320, 240},
                                           SizeCase{480, 480, 480, 480}, SizeCase{240, 320, 240, 320},
                                           SizeCase{1024, 1024, 640, 1024}));

// One screen size serves both jobs: 480x800 maps to 480x640, which the portrait job uses as it is
// and the landscape job turns round to 640x480.
TEST(DefaultThemeJobs, NameTheFilesSmallerSideFirstForPortraitAndLargerFirstForLandscape) {
  const std::u16string folder = u"\\Nowhere\\";
  auto portrait = PortraitJob(folder, ThemeFileSize(480, 800));
  auto landscape = LandscapeJob(folder, ThemeFileSize(480, 800));
  // Stops the test here if either job is missing, since the lines below dereference both.
  ASSERT_TRUE(portrait && landscape);
  EXPECT_EQ(portrait->themeFile, u"\\Nowhere\\Default480x640.zepskin");
  EXPECT_EQ(portrait->folder, u"\\Nowhere\\Themes\\Default Portrait");
  EXPECT_EQ(std::u16string(portrait->settingName), u"Portrait Theme");
  EXPECT_EQ(landscape->themeFile, u"\\Nowhere\\Default640x480.zepskin");
  EXPECT_EQ(landscape->folder, u"\\Nowhere\\Themes\\Default Landscape");

  EXPECT_EQ(PortraitJob(folder, ThemeFileSize(240, 400))->themeFile, u"\\Nowhere\\Default240x320.zepskin");
  EXPECT_EQ(LandscapeJob(folder, ThemeFileSize(240, 400))->themeFile, u"\\Nowhere\\Default320x240.zepskin");
  EXPECT_EQ(PortraitJob(folder, ThemeFileSize(480, 480))->themeFile, u"\\Nowhere\\Default480x480.zepskin");
  // A square size has no landscape job, so the 480x480 file is imported once, as portrait.
  EXPECT_FALSE(LandscapeJob(folder, ThemeFileSize(480, 480)));
}

// Gives each test an empty program folder and empty theme settings. The Windows folder is created
// but not emptied, so a test that puts files there removes them itself.
class DefaultThemeInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ce::DeviceFsRoot();
    fs::remove_all(root_ / kHostProgramFolder);
    fs::create_directories(root_ / kHostProgramFolder);
    fs::create_directories(root_ / "Windows");
    // The stub and library are taken from the folder of the running test binary, so the tests do
    // not depend on the working directory.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    fs::copy_file(build / "coredll.dll", root_ / "Windows" / "coredll.dll", fs::copy_options::overwrite_existing);
    CRegistry settings;
    if (settings.Open(kSettingsKey)) {
      // Settings outlive a test, so a path left by an earlier one could pass for a result of this
      // one.
      settings.WriteString(u"Portrait Theme", u"");
      settings.WriteString(u"Landscape Theme", u"");
    }
  }

  // Puts the stub under the import program's name; a test that leaves this call out runs as if
  // that program were not installed.
  void InstallSkins() {
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path();
    fs::copy_file(build / "zepshell_test_skins_stub", Host("ZEPSkins.exe"), fs::copy_options::overwrite_existing);
  }

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // installer runs.
  void AddThemeFile(const char* name) { std::ofstream(Host(name)) << "theme"; }
  fs::path Host(const std::string& name) const { return root_ / kHostProgramFolder / name; }

  // A missing file reads as an empty string, so a comparison with the expected text fails rather
  // than throws.
  static std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Gives an empty string when the key or the value is missing, the same as after SetUp's reset.
  static std::u16string Setting(const char16_t* name) {
    CRegistry settings;
    std::u16string value;
    if (settings.Open(kSettingsKey)) settings.ReadStringDef(name, value, u"");
    return value;
  }

  fs::path root_;
};

// A 240x400 screen maps to 240x320, so both files match a job and two imports run. The 30-second
// bound is far above the import's length, so the installer should return only after both have
// finished.
TEST_F(DefaultThemeInstall, WaitsForEachImportBeforeItDeletesTheThemeFiles) {
  InstallSkins();
  AddThemeFile("Default240x320.zepskin");
  AddThemeFile("Default320x240.zepskin");
  AddThemeFile("Other.zepskin");
  InstallDefaultThemesIn(kProgramFolder, 240, 400, std::chrono::seconds(30));

  // The record's text shows that the theme file was still there when the import used it, which
  // would fail if deletion came first.
  EXPECT_EQ(ReadAll(Host("Themes/Default Portrait/import.txt")), "intact");
  EXPECT_EQ(ReadAll(Host("Themes/Default Landscape/import.txt")), "intact");
  EXPECT_FALSE(fs::exists(Host("Default240x320.zepskin")));
  EXPECT_FALSE(fs::exists(Host("Default320x240.zepskin")));
  // This file belongs to no job, yet it goes too: the clean-up covers the theme files in the
  // folder, not just the imported ones.
  EXPECT_FALSE(fs::exists(Host("Other.zepskin")));
  EXPECT_EQ(Setting(u"Portrait Theme"), u"\\Program Files\\Test\\Themes\\Default Portrait");
  EXPECT_EQ(Setting(u"Landscape Theme"), u"\\Program Files\\Test\\Themes\\Default Landscape");
}

TEST_F(DefaultThemeInstall, LeavesTheThemeFilesToAnImportThatOutlivesItsBound) {
  InstallSkins();
  AddThemeFile("Default240x320.zepskin");
  // An existing theme folder counts as installed, which leaves the portrait import as the only
  // one.
  fs::create_directories(Host("Themes/Default Landscape"));
  const auto begun = std::chrono::steady_clock::now();
  // The bound of 50 ms runs out long before the import ends, so the installer must return and
  // leave the file it is still reading.
  InstallDefaultThemesIn(kProgramFolder, 240, 320, std::chrono::milliseconds(50));
  // Well short of the import's two seconds, with room for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(1500));
  EXPECT_TRUE(fs::exists(Host("Default240x320.zepskin")));

  const fs::path record = Host("Themes/Default Portrait/import.txt");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The import goes on in its own process; the test polls every 10 ms for its record and gives up
  // after 10 seconds.
  while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(record));
  // The file exists from the moment it is opened, so a short pause lets its text be written before
  // it is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(ReadAll(record), "intact");

  // By now both theme folders exist, so this run has nothing to import and is free to delete the
  // file the first one left.
  InstallDefaultThemesIn(kProgramFolder, 240, 320, std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(Host("Default240x320.zepskin")));
}

TEST_F(DefaultThemeInstall, WithoutZepSkinsOrThemeFilesStartUpGoesOnAndTheFilesStillGo) {
  AddThemeFile("Default240x320.zepskin");
  const auto begun = std::chrono::steady_clock::now();
  InstallDefaultThemesIn(kProgramFolder, 240, 320, std::chrono::seconds(30));
  // Five seconds against a bound of 30 shows that a missing import program is not waited for.
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(5));
  EXPECT_FALSE(fs::exists(Host("Default240x320.zepskin")));
  EXPECT_FALSE(fs::exists(Host("Themes/Default Portrait/import.txt")));

  // Both folders there: nothing is imported, yet the theme files are deleted.
  SetUp();
  InstallSkins();
  fs::create_directories(Host("Themes/Default Portrait"));
  fs::create_directories(Host("Themes/Default Landscape"));
  AddThemeFile("Default240x320.zepskin");
  AddThemeFile("Default320x240.zepskin");
  InstallDefaultThemesIn(kProgramFolder, 240, 320, std::chrono::seconds(30));
  EXPECT_FALSE(fs::exists(Host("Default240x320.zepskin")));
  EXPECT_FALSE(fs::exists(Host("Default320x240.zepskin")));
  EXPECT_FALSE(fs::exists(Host("Themes/Default Portrait/import.txt")));
  // The setting is written for an import, so with none it keeps the empty value from SetUp.
  EXPECT_EQ(Setting(u"Portrait Theme"), u"");
}

}  // namespace

namespace {

// Covers both cases in one run: ZEPAudio has a new library beside the old one, so the old one
// goes, while ZEPSrv has only the old one, which must stay.
TEST_F(DefaultThemeInstall, DeletesASetAsideServiceLibraryOnlyWhenItsReplacementIsThere) {
  const fs::path windows = root_ / "Windows";
  std::ofstream(windows / "ZEPAudio.dll") << "new";
  std::ofstream(windows / "ZEPAudio.old.dll") << "old";
  // Removes any library left in the shared Windows folder, so the old copy is really the only one.
  fs::remove(windows / "ZEPSrv.dll");
  std::ofstream(windows / "ZEPSrv.old.dll") << "only copy";
  InstallDefaultThemesIn(kProgramFolder, 240, 320, std::chrono::seconds(30));
  EXPECT_FALSE(fs::exists(windows / "ZEPAudio.old.dll"));
  EXPECT_TRUE(fs::exists(windows / "ZEPSrv.old.dll"));
  // SetUp does not empty the Windows folder, so the files this test leaves there are removed here.
  fs::remove(windows / "ZEPAudio.dll");
  fs::remove(windows / "ZEPSrv.old.dll");
}

}  // namespace
