// The desktop's own saves killed at each of their file-system calls: the page manager's settings
// ("defaults.dat", "weather.dat"), a page's "page.dat" and an item's ".item", as the shell writes
// them when a user changes a page and moves an item.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/pages/page_manager.h"
#include "foundation/files/replacing_file.h"
#include "foundation/files/tests/kill_at_each_step.h"
#include "theme_fixture.h"

namespace {

using PageSaveKillTest = ThemeTest;

TEST_F(PageSaveKillTest, EveryKillOfTheShellsSavesLeavesEachFileOldOrNew) {
  MakeFolder(u"Page_Home");
  PutFile(themeFolder + u"Page_Home\\0.item", ItemFileBytes(kTestItemType, 10, 10, 40, 40, 0));
  PageManager manager;
  Page* page = manager.GetCurrentPage();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items.size(), 1u);
  Item& item = *page->items.front();
  page->SavePageFile();

  const std::u16string files[] = {themeFolder + u"defaults.dat", themeFolder + u"weather.dat",
                                  themeFolder + u"Page_Home\\page.dat", themeFolder + u"Page_Home\\0.item"};
  std::map<std::u16string, Bytes> older;
  for (const auto& file : files) older[file] = FileBytes(file);

  // What a user changes: the first page, the weather icons, the page's task bar and the item's place.
  const bool taskbar = !page->record.showTaskbar;
  const auto save = [&] {
    manager.firstPageName = u"Elsewhere";
    Settings().weatherIconType = 3;
    page->record.showTaskbar = taskbar;
    page->SavePageFile();
    item.MoveTo(100, 120);
    page->SaveItem(&item);
    manager.SaveSettings();
  };
  save();
  std::map<std::u16string, Bytes> newer;
  for (const auto& file : files) {
    newer[file] = FileBytes(file);
    ASSERT_NE(newer[file], older[file]) << std::string(file.begin(), file.end());
  }

  const auto prepare = [&] {
    for (const auto& [file, bytes] : older) PutFile(file, bytes);
  };
  const auto check = [&](bool finished) {
    for (const auto& file : files) {
      const Bytes now = FileBytes(file);
      const std::string name(file.begin(), file.end());
      if (finished) {
        EXPECT_EQ(now, newer[file]) << name;
      } else {
        EXPECT_TRUE(now == older[file] || now == newer[file]) << name << ", " << now.size() << " bytes";
      }
    }
  };
  const int kills = foundation::testing::KillAtEachStep(prepare, save, check);
  EXPECT_GE(kills, 4 * 5);  // create, write, flush, close and move of each file

  // What the killed saves left behind is swept, and the files stay as the last save made them.
  foundation::RemoveReplaceLeftovers(themeFolder, true);
  WIN32_FIND_DATA found{};
  for (const std::u16string folder : {themeFolder, themeFolder + u"Page_Home\\"}) {
    const HANDLE find = FindFirstFile((folder + u"~rp*").c_str(), &found);
    EXPECT_EQ(find, INVALID_HANDLE_VALUE) << std::string(folder.begin(), folder.end());
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
  }
  for (const auto& file : files) EXPECT_EQ(FileBytes(file), newer[file]);
}

}  // namespace
