/*
 * Loads real theme folders through the page manager and checks which pages it finds, which one
 * becomes current and what it writes back. Most tests put folders and files in place first and
 * then construct a PageManager, since its constructor does the loading; the outcome is read from
 * the manager, the shared tab bar, the files on disk and the names recorded by the fixture's
 * hooks. The byte builders spell the settings files field by field, so their order has to match
 * the format exactly. The last tests use no manager and check how the theme folder is resolved and
 * its storage waited for.
 */
#include <gtest/gtest.h>

#include "engine/pages/page_manager.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/pages/theme_folder.h"
#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/system/display.h"
#include "theme_fixture.h"

namespace {

using PageManagerThemeTest = ThemeTest;

Bytes FontBytes(std::uint32_t size, std::uint32_t color) {
  return Concat({Int32(size), Int32(0), Int32(color), Int32(0), WireString("Tahoma")});
}

// The tab record of a theme that never set one: no pictures, the two default fonts, no tabs.
Bytes EmptyTabRecord() {
  return Concat({WireString(""), WireString(""), WireString(""), FontBytes(6, 0), FontBytes(12, 0xFFFFFF), Int32(0)});
}

// Only the first page and the author switch vary; the other values are the defaults the manager
// itself writes for an empty theme. The 7 after the tab record is also what reservedValue keeps
// when a file ends before reaching it.
Bytes DefaultsPayload(const std::string& firstPage, std::uint8_t authorMode) {
  return Concat({WireString(firstPage), Byte(authorMode), Int32(0), Byte(1), Byte(0), Byte(0), Int32(1),
                 EmptyTabRecord(), Int32(7), Byte(0)});
}

// The length in front counts the payload alone: a payload of 10 bytes makes a file of 14.
Bytes Framed(const Bytes& payload) { return Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}); }

std::vector<std::u16string> Names(const PageManager& manager) {
  StringList names;
  manager.GetPageNames(names);
  return names;
}

TEST_F(PageManagerThemeTest, EmptyThemeFolderGetsTheDesktopPageAndBothSettingsFiles) {
  {
    // The values have to be in the registry before the manager is built: with no weather.dat in
    // the folder, its load takes the icon paths and types from here and writes them to that file.
    CRegistry key;
    ASSERT_TRUE(key.Open(kSettingsKey, true));
    key.WriteString(u"Weather Icon Path", u"\\Icons\\Large");
    key.WriteString(u"Weather Small Icon Path", u"\\Icons\\Small");
    key.WriteDWORD(u"Weather Icon Type", 2);
    key.WriteDWORD(u"Weather Small Icon Type", 3);
  }
  PageManager manager;
  EXPECT_TRUE(DirectoryExists(themeFolder + u"Page_Desktop"));
  EXPECT_FALSE(FileExists(themeFolder + u"Page_Desktop\\page.dat"));
  EXPECT_EQ(FileBytes(themeFolder + u"defaults.dat"), Framed(DefaultsPayload("Desktop", 0)));
  EXPECT_EQ(FileBytes(themeFolder + u"weather.dat"),
            Framed(Concat({WireString("\\Icons\\Large"), WireString("\\Icons\\Small"), WireString(""), Int32(2), Int32(3),
                           Int32(0)})));
  ASSERT_NE(manager.GetCurrentPage(), nullptr);
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"Desktop");
  EXPECT_EQ(published, (std::vector<std::u16string>{u"Desktop"}));
  CRegistry key;
  ASSERT_TRUE(key.Open(kSettingsKey, true));
  key.WriteString(u"Weather Icon Path", u"");
  key.WriteString(u"Weather Small Icon Path", u"");
}

TEST_F(PageManagerThemeTest, PagesFollowTheirFoldersCreationOrderAndPlainFilesAreIgnored) {
  // Beta, alpha, Gamma is neither alphabetical order nor plain character-code order, so a list
  // sorted by name would not match.
  MakeFolder(u"Page_Beta");
  MakeFolder(u"Page_alpha");
  PutFile(themeFolder + u"Page_File", Units("x"));
  MakeFolder(u"Page_Gamma");
  PageManager manager;
  EXPECT_EQ(Names(manager), (std::vector<std::u16string>{u"Beta", u"alpha", u"Gamma"}));
  // "Desktop" names no page: the oldest becomes the first page and is saved at once.
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"Beta");
  EXPECT_EQ(FileBytes(themeFolder + u"defaults.dat"), Framed(DefaultsPayload("Beta", 0)));
}

TEST_F(PageManagerThemeTest, FirstPageNameSelectsItsPageWhateverTheLetterCase) {
  // One is the older page, so it would become current if HOME failed to match Home.
  MakeFolder(u"Page_One");
  MakeFolder(u"Page_Home");
  PutFile(themeFolder + u"defaults.dat", Framed(DefaultsPayload("HOME", 1)));
  PageManager manager;
  EXPECT_EQ(manager.GetCurrentPage()->GetName(), u"Home");
  EXPECT_EQ(manager.firstPageName, u"HOME");
  EXPECT_TRUE(manager.authorMode);
  EXPECT_TRUE(manager.IsFirstPageCurrent());
  EXPECT_TRUE(manager.GetCurrentPage()->loaded);
  EXPECT_FALSE(manager.Pages()[0]->loaded);
}

TEST_F(PageManagerThemeTest, TabRecordReadsBackAndAHostileTabCountStops) {
  MakeFolder(u"Page_Home");
  // The count promises 1000 tabs but the payload ends after one, so reading has to stop at the end
  // of the data and keep the single complete entry.
  const Bytes tabs = Concat({WireString("[Path]\\bar.png"), WireString("\\sel.png"), WireString(""),
                             FontBytes(8, 0x123456), FontBytes(14, 0xFFFFFF), Int32(1000), WireString("Home"),
                             WireString("\\u.png"), WireString("\\s.png"), WireString("\\p.png"), Int32(3)});
  const Bytes payload = Concat({WireString("Home"), Byte(0), Int32(0), Byte(0), Byte(1), Byte(1), Int32(0), tabs});
  PutFile(themeFolder + u"defaults.dat", Framed(payload));
  PageManager manager;
  EXPECT_FALSE(manager.showLaunchAnimations);
  EXPECT_TRUE(manager.overrideLaunchAnimations);
  EXPECT_TRUE(manager.tabBarShown);
  EXPECT_EQ(manager.tabBarAtBottom, 0);
  EXPECT_EQ(manager.reservedValue, 7);  // cut off before it
  TabBar& bar = GetTabBar();
  // [Path] gives way to the theme folder, which already ends in a backslash, so the one after the
  // marker is not doubled.
  EXPECT_EQ(bar.backgroundPath, themeFolder + u"bar.png");
  EXPECT_EQ(bar.notifierFont.size, 8);
  EXPECT_EQ(bar.notifierFont.textColor, 0x123456u);
  ASSERT_EQ(bar.tabs.size(), 1u);
  const TabEntry& tab = *bar.tabs[0];
  EXPECT_EQ(tab.pageName, u"Home");
  EXPECT_EQ(tab.unselectedIconPath, u"\\u.png");
  EXPECT_EQ(tab.selectedIconPath, u"\\s.png");
  EXPECT_EQ(tab.previewImagePath, u"\\p.png");
  EXPECT_EQ(tab.notifierKind, 3);
  EXPECT_EQ(tab.count, 0);
  EXPECT_EQ(tab.subscription, 0);
}

TEST_F(PageManagerThemeTest, StartupScriptRunsAfterEveryLoad) {
  PutFile(themeFolder + u"Startup.script", ScriptLine("Page:Home"));
  PageManager manager;
  EXPECT_EQ(ranScripts, (std::vector<std::u16string>{u"Home"}));
  manager.LoadTheme(false);
  EXPECT_EQ(ranScripts.size(), 2u);
}

void DeleteSettingsValue(LPCWSTR name) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  RegDeleteValue(key, name);
  RegCloseKey(key);
}

TEST_F(PageManagerThemeTest, ThemeFolderFollowsTheOrientationAndTheSettings) {
  WriteRegString(u"Portrait Theme", u"\\Storage Card\\Blue");
  EXPECT_EQ(ResolveThemeFolderPath(), u"\\Storage Card\\Blue\\");
  // Without the value, the default theme under the program's folder is used. The fixture writes
  // the value again before the next test.
  DeleteSettingsValue(u"Portrait Theme");
  EXPECT_EQ(ResolveThemeFolderPath(), GetAppFolder() + u"Themes\\Default Portrait\\");
  SetDisplayOrientation(1);
  ASSERT_EQ(GetDisplayOrientation(), 1);
  EXPECT_EQ(ResolveThemeFolderPath(), GetAppFolder() + u"Themes\\Default Landscape\\");
  WriteRegString(u"Landscape Theme", u"\\L\\");
  EXPECT_EQ(ResolveThemeFolderPath(), u"\\L\\");
  SetDisplayOrientation(0);
  DeleteSettingsValue(u"Landscape Theme");
}

TEST_F(PageManagerThemeTest, StorageRootIsTheFirstLevelOfTheFolder) {
  EXPECT_EQ(ThemeStorageRoot(u"\\Storage Card\\Themes\\Blue\\"), u"\\Storage Card");
  EXPECT_EQ(ThemeStorageRoot(u"\\Themes\\"), u"\\Themes");
  EXPECT_EQ(ThemeStorageRoot(u""), u"");
}

TEST_F(PageManagerThemeTest, StorageWaitGivesUpAfterTenTriesAndEndsWhenTheCardComes) {
  int slept = 0;
  // Sleeping is passed in as a callback, so ten tries of 1000 ms are counted without waiting ten
  // seconds.
  WaitForThemeStorage(u"\\No Card\\Themes\\T\\", [&](unsigned ms) {
    EXPECT_EQ(ms, 1000u);
    ++slept;
  });
  EXPECT_EQ(slept, 10);
  slept = 0;
  WaitForThemeStorage(u"\\Late Card\\Themes\\T\\", [&](unsigned) {
    // The third sleep creates only the storage root, not the theme folder below it, and that is
    // enough to end the wait.
    if (++slept == 3) CreateFolderPath(u"\\Late Card");
  });
  EXPECT_EQ(slept, 3);
}

}  // namespace
