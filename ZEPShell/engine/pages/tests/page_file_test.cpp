/*
 * Checks how a page's record is written to page.dat and read back. The file is a four-byte payload
 * length followed by the fields in a fixed order, so the tests build those bytes by hand and
 * either compare them with what SavePageFile wrote or put them on disk and look at the record
 * after Load. Default values, a missing file and an oversized count are covered, as is the page
 * name taken from the folder.
 */
#include <gtest/gtest.h>

#include "engine/pages/page.h"
#include "engine/serial/serial_file.h"
#include "theme_fixture.h"

namespace {

using PageFileTest = ThemeTest;


// The first save writes an interval of 0 and then leaves 10 in memory, so two saves in a row give
// different files.
TEST_F(PageFileTest, NewPageWritesTheDefaultRecordThenTheIntervalBecomesTen) {
  Page page(themeFolder + u"Page_Home\\");
  page.SavePageFile();
  const std::u16string path = themeFolder + u"Page_Home\\page.dat";
  EXPECT_EQ(FileBytes(path), Concat({Int32(56), DefaultPagePayload(0)}));
  EXPECT_EQ(page.record.slideshowMinutes, 10);
  page.SavePageFile();
  EXPECT_EQ(FileBytes(path), Concat({Int32(56), DefaultPagePayload(10)}));
}

TEST_F(PageFileTest, EveryFieldReadsBackInFileOrder) {
  const Bytes payload = Concat({WireString("\\w.png"), Int32(5), Int32(2), WireString("p1"), WireString("p2"), Byte(0),
                                Byte(1), Int32(0x0000FF), Int32(0x00FF00), Int32(2), Byte(0), Byte(1), WireString("Menu"),
                                WireString("Start"), Int32(2), WireString("3"), WireString("07"), Byte(1), Byte(1),
                                Byte(1), Byte(1), WireString("Prev"), WireString("Next"), Int32(25)});
  PutFile(themeFolder + u"Page_Full\\page.dat", Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}));
  Page page(themeFolder + u"Page_Full");
  page.Load(false);
  const PageRecord& r = page.record;
  EXPECT_EQ(r.wallpaperPath, u"\\w.png");
  EXPECT_EQ(r.wallpaperKind, 5);
  EXPECT_EQ(r.pluginNames, (StringList{u"p1", u"p2"}));
  EXPECT_FALSE(r.showTaskbar);
  EXPECT_TRUE(r.lockItems);
  EXPECT_EQ(r.wallpaperColor1, 0x0000FF);
  EXPECT_EQ(r.wallpaperColor2, 0x00FF00);
  EXPECT_EQ(r.dpadMode, 2);
  EXPECT_TRUE(r.softKeysShown);
  EXPECT_EQ(r.leftSoftKey, u"Menu");
  EXPECT_EQ(r.rightSoftKey, u"Start");
  EXPECT_EQ(r.hiddenPinnedIds, (StringList{u"3", u"07"}));
  EXPECT_TRUE(r.lockHardwareKeys);
  EXPECT_TRUE(r.hideMenu);
  EXPECT_TRUE(r.slideBetweenPages);
  EXPECT_TRUE(r.hideTabBar);
  EXPECT_EQ(r.previousPageName, u"Prev");
  EXPECT_EQ(r.nextPageName, u"Next");
  EXPECT_EQ(r.slideshowMinutes, 25);
  EXPECT_TRUE(page.loaded);

  // Written back, the record is the same bytes but for the stroke-tracking byte, always 1.
  page.SavePageFile();
  Bytes expected = payload;
  // Counted from the start of the payload: the path takes 4 + 6 * 2 = 16 bytes and the plugin list
  // 4 + 2 * (4 + 4) = 20, which puts the byte at offset 54. Changing the test strings moves it.
  const std::size_t tracking = 16 + 4 + 20 + 1 + 1 + 4 + 4 + 4;  // after path, kind, plugins, flags, colours, d-pad
  expected[tracking] = 1;
  EXPECT_EQ(FileBytes(themeFolder + u"Page_Full\\page.dat"),
            Concat({Int32(static_cast<std::uint32_t>(payload.size())), expected}));
}

// 0xFFFFFFFF is -1 as a signed number, so both stored values lie below one and are replaced while
// reading.
TEST_F(PageFileTest, IntervalBelowOneReadsAsTen) {
  for (const std::uint32_t stored : {0u, 0xFFFFFFFFu}) {
    PutFile(themeFolder + u"Page_I\\page.dat", Concat({Int32(56), DefaultPagePayload(stored)}));
    Page page(themeFolder + u"Page_I");
    page.Load(false);
    EXPECT_EQ(page.record.slideshowMinutes, 10) << stored;
  }
}

// The interval stays 0 here: with no stored value to read, Load does not put 10 in its place.
TEST_F(PageFileTest, MissingPageFileKeepsTheDefaults) {
  MakeFolder(u"Page_Bare");
  Page page(themeFolder + u"Page_Bare");
  page.Load(false);
  EXPECT_TRUE(page.record.showTaskbar);
  EXPECT_EQ(page.record.dpadMode, 0);
  EXPECT_EQ(page.record.slideshowMinutes, 0);
  EXPECT_TRUE(page.loaded);
}

// A count of ids far beyond the bytes there ends at the first id that is missing; the fields
// read before it stay.
TEST_F(PageFileTest, HostileHiddenIdCountStopsAtTheEndOfTheFile) {
  // One id follows a count of 0x7FFFFFFF, and the fields that normally come after the list are
  // absent too.
  const Bytes payload = Concat({WireString("\\x"), Int32(1), Int32(0), Byte(1), Byte(0), Int32(0), Int32(0), Int32(1),
                                Byte(1), Byte(0), WireString(""), WireString(""), Int32(0x7FFFFFFF), WireString("4")});
  PutFile(themeFolder + u"Page_H\\page.dat", Concat({Int32(static_cast<std::uint32_t>(payload.size())), payload}));
  Page page(themeFolder + u"Page_H");
  page.Load(false);
  EXPECT_EQ(page.record.wallpaperPath, u"\\x");
  EXPECT_EQ(page.record.dpadMode, 1);
  EXPECT_EQ(page.record.hiddenPinnedIds, (StringList{u"4"}));
}

// A trailing backslash must not turn the name into an empty one, and GetFolder gives the path
// without it.
TEST_F(PageFileTest, NameIsTheFolderNameWithoutItsPrefix) {
  EXPECT_EQ(Page(u"\\Themes\\T\\Page_Home").GetName(), u"Home");
  EXPECT_EQ(Page(u"\\Themes\\T\\Page_Home\\").GetName(), u"Home");
  EXPECT_EQ(Page(u"\\Themes\\T\\Page_Home").GetFolder(), u"\\Themes\\T\\Page_Home");
}

}  // namespace
