/*
 * Checks the theme catalogue against real folders and registry values on the test device: what
 * counts as a theme, how the list is loaded, scanned and marked, and how themes are created and
 * deleted. The fixture clears folders and registry keys before each test, since the tests share
 * both. A test then lays out its folders and stored values before it builds a catalogue and calls
 * Load. The check of theme names at the end needs no device and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

#include "device_files.h"
#include "foundation/files/file_system.h"
#include "foundation/registry/registry.h"
#include "themes/theme_catalogue.h"
#include "themes/theme_folders.h"
#include "themes/theme_settings.h"

namespace zepskins {
namespace {

using testing::WriteDeviceFile;

constexpr const char16_t* kInstall = u"\\Program Files\\Murrelkin\\Morvix Desktop\\";
constexpr const char16_t* kThemes = u"\\Program Files\\Murrelkin\\Morvix Desktop\\Themes\\";

// Creates the least that passes as a theme: one page folder and defaults.dat. A failed ASSERT
// leaves only this helper, so the calling test is marked as failed but runs on.
void MakeTheme(const std::u16string& folder) {
  CreateFolderPath(folder + u"\\Page_Desktop");
  ASSERT_TRUE(WriteDeviceFile(folder + u"\\defaults.dat", "d"));
}

// Deletes the key first, so that only the given values are in it. The names are passed freely,
// which lets a test leave gaps in the numbering.
void StoreKnown(const std::vector<std::pair<std::u16string, std::u16string>>& values) {
  CRegistry registry;
  registry.DeleteKey(kKnownThemesKey);
  ASSERT_TRUE(registry.Open(kKnownThemesKey, true));
  for (const auto& [name, folder] : values) registry.WriteString(name.c_str(), folder);
}

// Puts a "*" behind marked themes, so one comparison covers order, names and marks.
std::vector<std::u16string> Names(const ThemeCatalogue& catalogue) {
  std::vector<std::u16string> names;
  for (const ThemeEntry& entry : catalogue.entries()) names.push_back(entry.name + (entry.marked ? u"*" : u""));
  return names;
}

class ThemeCatalogueTest : public ::testing::Test {
 protected:
  // The installed themes lie below "\Program Files" and the others below "\Cards", so these two
  // deletions remove every theme a test made. Without the registry part, stored themes of one test
  // would turn up in the next.
  void SetUp() override {
    DeleteThemeFolder(u"\\Program Files");
    DeleteThemeFolder(u"\\Cards");
    CRegistry registry;
    registry.DeleteKey(kKnownThemesKey);
    registry.DeleteKey(kShellSettingsKey);
  }
};

// "NoPages" has defaults.dat, but its "Page_File" is a file and does not count as a page folder;
// "NoDefaults" has the reverse lack. "GOOD" with a trailing backslash on its parent is still the
// listed "Good", as neither letter case nor that backslash makes a new theme.
TEST_F(ThemeCatalogueTest, AThemeNeedsAPageFolderAndDefaults) {
  MakeTheme(u"\\Cards\\Good");
  CreateFolderPath(u"\\Cards\\NoPages");
  ASSERT_TRUE(WriteDeviceFile(u"\\Cards\\NoPages\\defaults.dat", ""));
  ASSERT_TRUE(WriteDeviceFile(u"\\Cards\\NoPages\\Page_File", "a file, not a folder"));
  CreateFolderPath(u"\\Cards\\NoDefaults\\Page_1");
  MakeTheme(u"\\Cards\\With, Comma");
  ThemeCatalogue catalogue(kThemes, CurrentThemes{});
  EXPECT_TRUE(catalogue.AddThemeIfValid(u"\\Cards", u"Good"));
  EXPECT_FALSE(catalogue.AddThemeIfValid(u"\\Cards\\", u"GOOD")) << "listed already";
  EXPECT_FALSE(catalogue.AddThemeIfValid(u"\\Cards", u"NoPages"));
  EXPECT_FALSE(catalogue.AddThemeIfValid(u"\\Cards", u"NoDefaults"));
  EXPECT_FALSE(catalogue.AddThemeIfValid(u"\\Cards", u"Missing"));
  EXPECT_FALSE(catalogue.AddThemeIfValid(u"\\Cards", u"With, Comma")) << "the file test cuts at the comma";
  ASSERT_EQ(catalogue.entries().size(), 1u);
  EXPECT_EQ(catalogue.entries()[0].folder, u"\\Cards\\Good");
}

TEST_F(ThemeCatalogueTest, LoadListsInstalledAndKnownThemesOnceSortedAndRewritesTheKnownList) {
  MakeTheme(std::u16string(kThemes) + u"Default Portrait");
  MakeTheme(std::u16string(kThemes) + u"blue");
  MakeTheme(u"\\Cards\\Apple");
  MakeTheme(u"\\Cards\\Zebra");
  // Only two of the five stay in the known list: "blue" is already found in the installed folder,
  // "Gone" does not exist, and "zebra" repeats number 0 in another letter case.
  StoreKnown({{u"0", u"\\Cards\\Zebra\\"},
              {u"1", std::u16string(kThemes) + u"blue"},
              {u"2", u"\\Cards\\Gone"},
              {u"3", u"\\Cards\\zebra"},
              {u"4", u"\\Cards\\Apple"}});
  ThemeCatalogue catalogue(kThemes, CurrentThemes{u"\\Cards\\APPLE", std::u16string(kThemes) + u"blue"});
  catalogue.Load();
  // Sorting ignores letter case, or "blue" would come last. So does marking: the current theme is
  // given as "APPLE".
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"Apple*", u"blue*", u"Default Portrait", u"Zebra"}));
  // The rewritten list keeps the stored order and spelling, trailing backslash included, and is
  // numbered afresh from 0. Apple moves from 4 to 1, which is why value "2" must be gone below.
  EXPECT_EQ(ReadKnownThemeFolders(), (std::vector<std::u16string>{u"\\Cards\\Zebra\\", u"\\Cards\\Apple"}));
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kKnownThemesKey));
  EXPECT_FALSE(registry.ValueExists(u"2"));
}

// Reading starts at "0", which is missing here, so the theme under "1" is not listed although its
// folder is valid. The rewrite then drops the value as well.
TEST_F(ThemeCatalogueTest, KnownListStopsAtTheFirstMissingNumber) {
  MakeTheme(u"\\Cards\\Apple");
  StoreKnown({{u"1", u"\\Cards\\Apple"}});
  ThemeCatalogue catalogue(kThemes, CurrentThemes{});
  catalogue.Load();
  EXPECT_TRUE(catalogue.entries().empty());
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kKnownThemesKey));
  EXPECT_FALSE(registry.ValueExists(u"1"));
}

TEST_F(ThemeCatalogueTest, ScanFindsNewThemesAnywhereButNotInsideAnotherTheme) {
  MakeTheme(std::u16string(kThemes) + u"Installed");
  // An already listed theme is searched; a theme found by the scan is not.
  MakeTheme(std::u16string(kThemes) + u"Installed\\Page_Desktop\\Inner");
  MakeTheme(u"\\Cards\\Deep\\Er\\Found");
  MakeTheme(u"\\Cards\\Deep\\Er\\Found\\Page_Desktop\\Nested");
  MakeTheme(u"\\Cards\\Top");
  ThemeCatalogue catalogue(kThemes, CurrentThemes{});
  catalogue.Load();
  // The three are Inner, Found and Top. Nested lies inside Found, which is new in this scan, and
  // is left for the next one.
  EXPECT_EQ(catalogue.ScanDevice(), 3);
  catalogue.Load();
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"Found", u"Inner", u"Installed", u"Top"}));
  // Found is listed now, so a second scan looks inside it.
  EXPECT_EQ(catalogue.ScanDevice(), 1);
  catalogue.Load();
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"Found", u"Inner", u"Installed", u"Nested", u"Top"}));
}

// In CurrentThemes the portrait folder comes first and the landscape folder second, so A starts as
// portrait and B as landscape. The second argument of SetActive is true for portrait.
TEST_F(ThemeCatalogueTest, MarkingMovesTheMarkButNeverOntoTheOtherShapesTheme) {
  for (const char16_t* name : {u"A", u"B", u"C"}) MakeTheme(std::u16string(kThemes) + name);
  const std::u16string a = std::u16string(kThemes) + u"A";
  const std::u16string b = std::u16string(kThemes) + u"B";
  ThemeCatalogue catalogue(kThemes, CurrentThemes{a, b});
  catalogue.Load();
  ASSERT_EQ(Names(catalogue), (std::vector<std::u16string>{u"A*", u"B*", u"C"}));
  catalogue.SetActive(1, true);  // the landscape theme as portrait: refused
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"A*", u"B*", u"C"}));
  EXPECT_EQ(catalogue.current().portrait, a);
  // C takes the portrait mark, and A loses its own because it holds no other.
  catalogue.SetActive(2, true);
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"A", u"B*", u"C*"}));
  EXPECT_EQ(catalogue.current().portrait, std::u16string(kThemes) + u"C");
  EXPECT_TRUE(catalogue.IsPortrait(catalogue.entries()[2]));
  // Allowed now, since A stopped being the portrait theme in the step before. B loses its mark in
  // turn.
  catalogue.SetActive(0, false);
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"A*", u"B", u"C*"}));
  EXPECT_EQ(catalogue.current().landscape, a);
  // Positions run from 0 to 2 here; one below and one above change nothing.
  catalogue.SetActive(-1, true);
  catalogue.SetActive(3, true);
  EXPECT_EQ(Names(catalogue), (std::vector<std::u16string>{u"A*", u"B", u"C*"}));
}

// With no stored values the built-in install folder applies. The defaults are returned without a
// check that they exist: the fixture has just deleted "\Program Files".
TEST_F(ThemeCatalogueTest, CurrentThemesFallBackToTheDefaultsOfTheInstallation) {
  EXPECT_EQ(InstallFolder(), kInstall);
  const CurrentThemes none = ReadCurrentThemes();
  EXPECT_EQ(none.portrait, std::u16string(kThemes) + u"Default Portrait");
  EXPECT_EQ(none.landscape, std::u16string(kThemes) + u"Default Landscape");

  MakeTheme(u"\\Cards\\Apple");
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kShellSettingsKey, true));
  registry.WriteString(kInstallFolderValue, u"\\Apps");
  registry.WriteString(kPortraitThemeValue, u"\\Cards\\Apple");
  // This folder is not on the device, so the landscape theme falls back to the default below the
  // stored install folder, while the portrait theme is used as stored.
  registry.WriteString(kLandscapeThemeValue, u"\\Cards\\Gone");
  EXPECT_EQ(InstalledThemesFolder(), u"\\Apps\\Themes\\");
  const CurrentThemes stored = ReadCurrentThemes();
  EXPECT_EQ(stored.portrait, u"\\Cards\\Apple");
  EXPECT_EQ(stored.landscape, u"\\Apps\\Themes\\Default Landscape");
  std::u16string written;
  registry.ReadString(kLandscapeThemeValue, written);
  EXPECT_EQ(written, u"\\Cards\\Gone") << "reading writes nothing back";
}

// The folder starts with defaults.dat but no page folder, so CreateEmptyTheme has to add what is
// missing and leave the file's content alone. The delete must then remove a tree with files in it,
// yet stop at the theme and keep the folder above.
TEST_F(ThemeCatalogueTest, NewThemeKeepsWhatIsThereAndDeleteRemovesTheTree) {
  const std::u16string folder = std::u16string(kThemes) + u"Mine";
  CreateFolderPath(folder);
  ASSERT_TRUE(WriteDeviceFile(folder + u"\\defaults.dat", "kept"));
  CreateEmptyTheme(folder);
  EXPECT_TRUE(IsThemeFolder(folder));
  EXPECT_EQ(testing::ReadHostFile(testing::DeviceFs() / "Program Files/Murrelkin/Morvix Desktop/Themes/Mine/defaults.dat"),
            "kept");
  ASSERT_TRUE(WriteDeviceFile(folder + u"\\Page_Desktop\\1.item", "item"));
  DeleteThemeFolder(folder);
  EXPECT_FALSE(DirectoryExists(folder));
  EXPECT_TRUE(DirectoryExists(kThemes));
}

// Only the exact names "." and ".." are dot names, as they stand for folders that exist already;
// "..." and ".hidden" pass. A single forbidden character anywhere refuses the name, and both
// separators are among them, so a name cannot reach into another folder.
TEST(ThemeNameTest, NamesThatCannotBeAThemeFolderAreRefused) {
  const std::pair<std::u16string, ThemeNameProblem> cases[] = {
      {u"Blue Glass", ThemeNameProblem::kNone},
      {u"...", ThemeNameProblem::kNone},
      {u".hidden", ThemeNameProblem::kNone},
      {u"", ThemeNameProblem::kEmpty},
      {u".", ThemeNameProblem::kDotName},
      {u"..", ThemeNameProblem::kDotName},
      {u"a\\b", ThemeNameProblem::kForbiddenCharacter},
      {u"a/b", ThemeNameProblem::kForbiddenCharacter},
      {u"a:b", ThemeNameProblem::kForbiddenCharacter},
      {u"*", ThemeNameProblem::kForbiddenCharacter},
      {u"why?", ThemeNameProblem::kForbiddenCharacter},
      {u"\"q\"", ThemeNameProblem::kForbiddenCharacter},
      {u"<a>", ThemeNameProblem::kForbiddenCharacter},
      {u"a|b", ThemeNameProblem::kForbiddenCharacter},
  };
  for (const auto& [name, problem] : cases) {
    EXPECT_EQ(CheckThemeName(name), problem) << std::string(name.begin(), name.end());
  }
}

}  // namespace
}  // namespace zepskins
