/*
 * Checks the steps that turn a theme file's bytes into a list of files to write: reading the count
 * from the header, locating the directory, mapping each entry name to a path, and dropping entries
 * whose name or data range is unusable. The files are built in memory, so no device is involved.
 * Each step is tested alone, and the plan tests then combine name and range rules on whole
 * directories.
 */
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import/entry_target.h"
#include "import/import_plan.h"
#include "theme_file_builder.h"

namespace zepskins {
namespace {

using testing::ThemeFileBuilder;

// The span only points into `file`, so the string must outlive it.
std::span<const unsigned char> Bytes(const std::string& file) {
  return {reinterpret_cast<const unsigned char*>(file.data()), file.size()};
}

// The directory of a built file with `count` records.
std::span<const unsigned char> DirectoryOf(const std::string& file, std::size_t count) {
  // `file` must hold at least `count` * 528 bytes, as `last` has no defined result for a longer
  // request.
  return Bytes(file).last(count * 528);
}

// The count is taken as it stands: the files announcing 7 and 3 entries hold none, and comparing
// count with file size is left to DirectoryStart. Version 0x10001 has 1 in its low half, so it
// shows that all 32 bits are compared.
TEST(ImportPlanTest, HeaderGivesTheCountOnlyForKJVersionOne) {
  struct Case {
    const char* what;
    std::string header;
    std::optional<std::uint32_t> count;
  };
  const Case cases[] = {
      {"valid", ThemeFileBuilder().Count(7).Build(), 7},
      {"reserved bytes set", ThemeFileBuilder().Reserved(0xBEEF).Count(3).Build(), 3},
      {"version 2", ThemeFileBuilder().Version(2).Build(), std::nullopt},
      {"version 0x10001", ThemeFileBuilder().Version(0x10001).Build(), std::nullopt},
      {"magic JK", ThemeFileBuilder().Magic(0x4B4A).Build(), std::nullopt},
      {"eleven bytes", ThemeFileBuilder().Build().substr(0, 11), std::nullopt},
      {"empty", std::string(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadEntryCount(Bytes(c.header)), c.count) << c.what;
}

// The start is the file size less `count` * 528 and may not fall below the 12 header bytes: 100 +
// 1056 bytes with two entries give 100, while 12 + 527 with one would give 11. The count
// 0x7C1F07C2 multiplies out to 2^40 + 32, whose low 32 bits are just 32 and would seem to fit in
// 4096 bytes.
TEST(ImportPlanTest, DirectoryMustFitBehindTheHeaderEvenWhenTheCountWrapsIn32Bits) {
  EXPECT_EQ(DirectoryStart(12, 0), 12u);
  EXPECT_EQ(DirectoryStart(12 + 528, 1), 12u);
  EXPECT_EQ(DirectoryStart(100 + 528 * 2, 2), 100u);
  EXPECT_EQ(DirectoryStart(12 + 527, 1), std::nullopt);
  EXPECT_EQ(DirectoryStart(11, 0), std::nullopt);
  // 0x7C1F07C2 * 528 is 0x1_0000_0010 + ...: in 32 bits it would wrap to a small number.
  EXPECT_EQ(DirectoryStart(4096, 0x7C1F07C2u), std::nullopt);
  EXPECT_EQ(DirectoryStart(4096, 0xFFFFFFFFu), std::nullopt);
}

// A name must begin with exactly "%s\" or "[Path2]\", and the folder takes the place of that
// marker. The rest is copied as text, so a later "%s" or "%d" is not formatted. Only a whole ".."
// component is refused, with "/" counting as a separator too; "a..b" and "..c" are ordinary names.
TEST(EntryTargetTest, NamesBelowTheFolderOnlyAndTakenAsText) {
  const std::u16string folder = u"\\Themes\\Blue";
  struct Case {
    std::u16string name;
    std::optional<std::u16string> target;
  };
  const Case cases[] = {
      {u"%s\\defaults.dat", u"\\Themes\\Blue\\defaults.dat"},
      {u"%s\\Page_Desktop\\1.item", u"\\Themes\\Blue\\Page_Desktop\\1.item"},
      {u"%s\\50%.txt", u"\\Themes\\Blue\\50%.txt"},
      {u"%s\\%s%d%n.txt", u"\\Themes\\Blue\\%s%d%n.txt"},
      {u"%s\\a..b\\..c", u"\\Themes\\Blue\\a..b\\..c"},
      {u"%s\\..\\x.dat", std::nullopt},
      {u"%s\\_Images\\..\\..\\x.dat", std::nullopt},
      {u"%s\\a/../../x.dat", std::nullopt},
      {u"%s\\a\\..", std::nullopt},
      {u"%s\\..", std::nullopt},
      {u"\\Windows\\x.dat", std::nullopt},
      {u"x.dat", std::nullopt},
      {u"[Path2]\\Icons\\1.png", u"\\Themes\\Blue\\Icons\\1.png"},
      {u"[Path2]\\50%.txt", u"\\Themes\\Blue\\50%.txt"},
      {u"[Path2]\\..\\x.png", std::nullopt},
      {u"[Path2]\\Icons/../../x.png", std::nullopt},
      {u"[Path2]x.png", std::nullopt},
      {u"[path2]\\x.png", std::nullopt},
      {u"[Path]\\x.png", std::nullopt},
      {u"%S\\x.dat", std::nullopt},
      {u"%s/x.dat", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryTarget(c.name, folder), c.target) << std::string(c.name.begin(), c.name.end());
  }
}

// 2 units of folder, 1 separator and 256 units of name make 259, and one more is refused. The
// marker does not count towards the length, so the longer "[Path2]" has the same limit as "%s".
TEST(EntryTargetTest, TargetPathsStopAt259Units) {
  const std::u16string folder = u"\\T";  // 2 units, then "\" and the rest
  const std::u16string fits = u"%s\\" + std::u16string(256, u'a');
  const std::u16string too_long = u"%s\\" + std::u16string(257, u'a');
  ASSERT_TRUE(EntryTarget(fits, folder));
  EXPECT_EQ(EntryTarget(fits, folder)->size(), 259u);
  EXPECT_EQ(EntryTarget(too_long, folder), std::nullopt);
  const std::u16string marked_fits = u"[Path2]\\" + std::u16string(256, u'a');
  ASSERT_TRUE(EntryTarget(marked_fits, folder));
  EXPECT_EQ(EntryTarget(marked_fits, folder)->size(), 259u);
  EXPECT_EQ(EntryTarget(marked_fits + u"a", folder), std::nullopt);
}

// Of ten records three survive: four fall for their names and three for their ranges. A bad entry
// costs only itself and does not end the plan.
TEST(ImportPlanTest, SkipsUnusableEntriesAndKeepsTheRestInDirectoryOrder) {
  ThemeFileBuilder builder;
  builder.Add(u"%s\\defaults.dat", "defaults")
      .Add(u"%s\\..\\escape.dat", "escape")
      .Add(u"\\Windows\\abs.dat", "absolute")
      .Add(u"[Path2]\\..\\Icons\\1.png", "icon")
      .AddUnterminated(u"%s\\long", "unterminated")
      .Add(u"%s\\Page_1\\page.dat", "page")
      .Add(u"%s\\_Images\\a.png", "png");
  // Ranges that reach past the data, one of them by a single byte.
  const std::uint32_t end = builder.NextOffset();
  // The first range ends at `end` + 1. The other two would pass a 32-bit sum: 12 + 0xFFFFFFFF
  // wraps to 11 and 0xFFFFFFF0 + 0x20 wraps to 16, both inside the data.
  builder.AddRecord(u"%s\\past_end.dat", end - 2, 3)
      .AddRecord(u"%s\\huge.dat", 12, 0xFFFFFFFFu)
      .AddRecord(u"%s\\far.dat", 0xFFFFFFF0u, 0x20);
  const std::string file = builder.Build();
  const auto plan = PlanEntries(DirectoryOf(file, 10), builder.NextOffset(), u"\\T");
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].target, u"\\T\\defaults.dat");
  EXPECT_EQ(plan[0].offset, 12u);
  EXPECT_EQ(plan[0].size, 8u);
  EXPECT_EQ(plan[1].target, u"\\T\\Page_1\\page.dat");
  EXPECT_EQ(plan[2].target, u"\\T\\_Images\\a.png");
  EXPECT_EQ(plan[2].size, 3u);
}

// The data fills bytes 12 to 14 and the directory starts at 15. Giving 14 as the start leaves the
// same range one byte too long.
TEST(ImportPlanTest, DataReachingExactlyToTheDirectoryIsKept) {
  ThemeFileBuilder builder;
  builder.Add(u"%s\\a", "abc");
  const std::string file = builder.Build();
  const auto plan = PlanEntries(DirectoryOf(file, 1), builder.NextOffset(), u"\\T");
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_TRUE(PlanEntries(DirectoryOf(file, 1), builder.NextOffset() - 1, u"\\T").empty());
}

// "one" fills bytes 12 to 15, "two" 16 to 19 and "three" 20 to 23; "again" repeats 16 to 19 and
// "straddle" covers 22 to 25. Both sides of an overlap are dropped, not just the later entry.
TEST(ImportPlanTest, OverlappingDataRangesAreAllSkippedWhileEmptyAndSeparateOnesStay) {
  ThemeFileBuilder builder;
  builder.Add(u"%s\\one", "1111").Add(u"%s\\two", "2222").Add(u"%s\\three", "3333");
  builder.AddRecord(u"%s\\again", 12 + 4, 4)     // the very range of "two"
      .AddRecord(u"%s\\straddle", 12 + 10, 4)   // half in "three", half behind it
      .AddRecord(u"%s\\empty", 12 + 5, 0);       // empty: overlaps nothing
  const std::string file = builder.Build();
  // The directory start is given 8 bytes higher than it is, so that "straddle", ending at 26,
  // passes the bounds check and falls for its overlap alone.
  const auto plan = PlanEntries(DirectoryOf(file, 6), builder.NextOffset() + 8, u"\\T");
  std::vector<std::u16string> targets;
  for (const auto& entry : plan) targets.push_back(entry.target);
  EXPECT_EQ(targets, (std::vector<std::u16string>{u"\\T\\one", u"\\T\\empty"}));
}

// All 51 entries claim the 1000 bytes from offset 12, so a small file cannot be made to write its
// data many times over.
TEST(ImportPlanTest, ManyEntriesOverOneRangeWriteNothing) {
  ThemeFileBuilder builder;
  builder.Add(u"%s\\big", std::string(1000, 'b'));
  for (int i = 0; i < 50; ++i) builder.AddRecord(u"%s\\copy" + std::u16string(1, u'A' + i % 26), 12, 1000);
  const std::string file = builder.Build();
  EXPECT_TRUE(PlanEntries(DirectoryOf(file, 51), builder.NextOffset(), u"\\T").empty());
}

}  // namespace
}  // namespace zepskins
