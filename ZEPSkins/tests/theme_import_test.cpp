/*
 * The tests write theme files to a device folder tree, import them and compare the whole tree with
 * a snapshot taken beforehand. The fixture empties and remakes the import folder before each test,
 * and most tests then go through Import and Changes, which share that snapshot. The others call
 * the importer directly, to kill it partway, feed it sparse files or use the silent road. Expected
 * results are exact maps of path to content, so a stray file or folder fails a test as surely as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <windows.h>

#include "device_files.h"
#include "foundation/files/file_system.h"
#include "foundation/files/tests/kill_at_each_step.h"
#include "import/import_roads.h"
#include "import/theme_file_format.h"
#include "import/theme_import.h"
#include "theme_file_builder.h"

namespace zepskins {
namespace {

namespace fs = std::filesystem;
using testing::DeviceFs;
using testing::ThemeFileBuilder;
using testing::Tree;
using testing::WriteDeviceFile;
using Files = std::map<std::string, std::string>;

// The length is given because the data begins with a zero byte: without it the string would end
// there and be empty. The nine bytes also hold a line end and a 0x1A, which a text-mode read or
// write would alter.
const std::string kBinary("\x00\x01\xFF\r\n\x1A\x00zz", 9);

class ThemeImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeleteFilesMatching(u"\\Import\\*.*");
    CreateFolderPath(u"\\Import\\Target");
  }

  // Writes the theme file, imports it into \Import\Target and gives the result.
  bool Import(const std::string& theme_file) {
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(WriteDeviceFile(u"\\Import\\theme.zepskin", theme_file));
    // Taken after the theme file is written, so that file does not count as a change made by the
    // import.
    before_ = Tree(DeviceFs());
    return ImportThemeFile(u"\\Import\\theme.zepskin", u"\\Import\\Target");
  }

  // The files the import added or changed anywhere on the device, by device-relative path.
  Files Changes() const {
    Files changes;
    // Walks only what exists now, so a file the import deleted does not show up here. Tests that
    // care about files staying compare the Tree itself.
    for (const auto& [path, content] : Tree(DeviceFs())) {
      const auto old = before_.find(path);
      if (old == before_.end() || old->second != content) changes[path] = content;
    }
    return changes;
  }

  // Device contents before the import. A test that does not go through Import must fill it before
  // calling Changes, or everything on the device counts as new.
  Files before_;
};

// Covers binary data, an empty file, a space in a name and a percent sign in a name. The last
// would go wrong if the entry's name were used as a format string because of its "%s".
TEST_F(ThemeImportTest, ValidFileUnpacksEveryEntryByteForByte) {
  const std::string page(5000, '\x7F');
  ThemeFileBuilder builder;
  builder.Add(u"%s\\defaults.dat", kBinary)
      .Add(u"%s\\weather.dat", "")
      .Add(u"%s\\Page_Desktop\\page.dat", page)
      .Add(u"%s\\Page_Desktop\\1.item", "item one")
      .Add(u"%s\\_Images\\back ground.png", "\x89PNG")
      .Add(u"%s\\_Sounds\\50%.wav", "RIFF");
  ASSERT_TRUE(Import(builder.Build()));
  EXPECT_EQ(Changes(), (Files{
                           {"Import/Target/defaults.dat", kBinary},
                           {"Import/Target/weather.dat", ""},
                           {"Import/Target/Page_Desktop", "<folder>"},
                           {"Import/Target/Page_Desktop/page.dat", page},
                           {"Import/Target/Page_Desktop/1.item", "item one"},
                           {"Import/Target/_Images", "<folder>"},
                           {"Import/Target/_Images/back ground.png", "\x89PNG"},
                           {"Import/Target/_Sounds", "<folder>"},
                           {"Import/Target/_Sounds/50%.wav", "RIFF"},
                       }));
}

// An import killed before any call of its writes leaves each file of the theme whole, as it was
// or as the theme file has it; the next import sweeps what the killed one left.
TEST_F(ThemeImportTest, EveryKillOfAnImportLeavesEachFileOldOrNew) {
  const std::string big(600 * 1024, 'b');  // three writes
  ThemeFileBuilder builder;
  builder.Add(u"%s\\defaults.dat", "new defaults").Add(u"%s\\Page_Desktop\\1.item", big).Add(u"%s\\fresh.dat", "fresh");
  ASSERT_TRUE(WriteDeviceFile(u"\\Import\\theme.zepskin", builder.Build()));
  // There is no old fresh.dat, so if a killed run leaves one it must already have its full new
  // content. The loop below looks only at files present, so its absence passes.
  const Files old{{"Import/Target/defaults.dat", "old defaults"}, {"Import/Target/Page_Desktop/1.item", "old item"}};
  const auto prepare = [&] {
    for (const auto& [path, content] : old) {
      const std::string device = "\\" + path;
      std::u16string wide(device.begin(), device.end());
      // Tree gives paths with forward slashes and no leading one: "Import/Target/defaults.dat"
      // becomes "\Import\Target\defaults.dat". The widening copies byte by byte, which is enough
      // for these ASCII names.
      for (char16_t& unit : wide) unit = unit == u'/' ? u'\\' : unit;
      CreateFolderPath(wide.substr(0, wide.rfind(u'\\')));
      ASSERT_TRUE(WriteDeviceFile(wide, content));
    }
  };
  const Files fresh{{"Import/Target/defaults.dat", "new defaults"}, {"Import/Target/Page_Desktop/1.item", big},
                    {"Import/Target/fresh.dat", "fresh"}};
  const int kills = foundation::testing::KillAtEachStep(
      prepare, [] { ImportThemeFile(u"\\Import\\theme.zepskin", u"\\Import\\Target"); },
      [&](bool finished) {
        for (const auto& [name, content] : Tree(DeviceFs() / "Import" / "Target")) {
          const std::string path = "Import/Target/" + name;
          if (content == "<folder>") continue;
          // Only an unfinished run may leave a temporary file. After the finished one it falls
          // through to the check below, where it matches no expected file and fails.
          if (!finished && path.find("/~rp") != std::string::npos) continue;  // swept by the next import
          const bool was = old.contains(path) && old.at(path) == content;
          const bool is = fresh.contains(path) && fresh.at(path) == content;
          // A finished import must show the new content everywhere, a killed one the old or the
          // new in full. A mixture or a shortened file equals neither.
          EXPECT_TRUE(finished ? is : was || is) << path << ": " << content.size() << " bytes";
        }
      });
  // Three files take five steps each, which makes 15, and the large one needs two writes more, so
  // 17. A change in how files are written changes this number.
  EXPECT_EQ(kills, 3 * 5 + 2);  // create, write (three for the large one), flush, close, move
}

TEST_F(ThemeImportTest, EmptyDirectoryIsASuccessThatWritesNothing) {
  EXPECT_TRUE(Import(ThemeFileBuilder().Build()));
  EXPECT_TRUE(Changes().empty());
}

TEST_F(ThemeImportTest, RefusedFilesWriteNothing) {
  const std::string valid = ThemeFileBuilder().Add(u"%s\\defaults.dat", "d").Build();
  struct Case {
    const char* what;
    std::string file;
  };
  // The cases vary the valid one-entry file: cut off, another magic, another version, or a count
  // that does not fit its single entry.
  const Case cases[] = {
      {"short header", valid.substr(0, 11)},
      {"foreign magic", ThemeFileBuilder().Magic(0x4B50).Add(u"%s\\defaults.dat", "d").Build()},
      {"version 2", ThemeFileBuilder().Version(2).Add(u"%s\\defaults.dat", "d").Build()},
      {"directory larger than the file", ThemeFileBuilder().Count(2).Add(u"%s\\defaults.dat", "d").Build()},
      {"count that wraps in 32 bits", ThemeFileBuilder().Count(0x7C1F07C2u).Add(u"%s\\defaults.dat", "d").Build()},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Import(c.file)) << c.what;
    // The refusal comes before the first write, so not even a folder may appear.
    EXPECT_TRUE(Changes().empty()) << c.what;
  }
  // A theme file that does not exist is a failure, unlike one with an empty directory.
  EXPECT_FALSE(ImportThemeFile(u"\\Import\\missing.zepskin", u"\\Import\\Target"));
}

// A directory up to the entry limit is read; a file announcing more, however large, is refused
// before its directory is read.
TEST_F(ThemeImportTest, DirectoriesPastTheEntryLimitAreRefused) {
  const auto sparseFile = [](std::uint32_t count) {
    const fs::path host = DeviceFs() / "Import" / "sparse.zepskin";
    const std::string header = ThemeFileBuilder().Count(count).Build().substr(0, kThemeHeaderSize);
    ASSERT_TRUE(WriteDeviceFile(u"\\Import\\sparse.zepskin", header));
    // Growing the file fills the directory with zeros without writing it out. The product is taken
    // in 64 bits, because 0x01000000 records of 256 bytes or more would already wrap in 32.
    fs::resize_file(host, kThemeHeaderSize + std::uint64_t{count} * kDirectoryEntrySize);
  };
  // Both sides of the limit are tried: the limit itself passes and one more is refused.
  const struct {
    std::uint32_t count;
    bool imported;
  } cases[] = {{kMaxThemeEntries, true}, {kMaxThemeEntries + 1, false}, {0x01000000u, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // An ASSERT inside the lambda leaves only the lambda, so this check is what stops the test.
    ASSERT_NO_FATAL_FAILURE(sparseFile(c.count));
    EXPECT_EQ(ImportThemeFile(u"\\Import\\sparse.zepskin", u"\\Import\\Target"), c.imported);
    // Holds for the accepted case too: its zeroed records lead to no file.
    EXPECT_TRUE(fs::is_empty(DeviceFs() / "Import" / "Target"));
  }
  fs::remove(DeviceFs() / "Import" / "sparse.zepskin");
}

TEST_F(ThemeImportTest, HostileEntriesAreSkippedAndTheGoodOnesStillWritten) {
  // The folder must exist, so that an entry which did get out of the target would have somewhere
  // to land and be seen in Changes.
  CreateFolderPath(u"\\Windows");
  ThemeFileBuilder builder;
  // The second entry shows the idea: from Target\_Images three steps up reach the device root, so
  // it would end as \Windows\deep.dat. Of the ten entries three are written, and they stand
  // between bad ones to show that a skipped entry does not end the import.
  builder.Add(u"%s\\..\\escape.dat", "up")
      .Add(u"%s\\_Images\\..\\..\\..\\Windows\\deep.dat", "deep")
      .Add(u"\\Windows\\absolute.dat", "absolute")
      .Add(u"[Path2]\\..\\Weather\\1.png", "icon up")
      .Add(u"[Path2]\\Weather\\1.png", "icon")
      .Add(u"%s\\defaults.dat", "good one")
      .AddUnterminated(u"%s\\", "unterminated")
      .Add(u"%s\\Page_1\\page.dat", "good two");
  // One byte into the directory, and an offset whose end wraps in 32 bits.
  builder.AddRecord(u"%s\\past_end.dat", builder.NextOffset() - 1, 2)
      .AddRecord(u"%s\\wraps.dat", 0xFFFFFFFFu, 2);
  // Skipped entries do not make the import fail. In the last record 0xFFFFFFFF plus 2 gives 1 in
  // 32 bits, which would pass for an end inside the file.
  EXPECT_TRUE(Import(builder.Build()));
  EXPECT_EQ(Changes(), (Files{
                           {"Import/Target/Weather", "<folder>"},
                           {"Import/Target/Weather/1.png", "icon"},
                           {"Import/Target/defaults.dat", "good one"},
                           {"Import/Target/Page_1", "<folder>"},
                           {"Import/Target/Page_1/page.dat", "good two"},
                       }));
}

TEST_F(ThemeImportTest, PresentFilesAreReplacedAndOthersLeftWithoutTemporaryFiles) {
  // Longer than its replacement, so writing over it without cutting it short would leave a tail.
  ASSERT_TRUE(WriteDeviceFile(u"\\Import\\Target\\defaults.dat", "old defaults, longer than the new"));
  ASSERT_TRUE(WriteDeviceFile(u"\\Import\\Target\\mine.txt", "the user's"));
  ThemeFileBuilder builder;
  // Both names mean one file, as case does not count; entries are written in order, so the later
  // one stays.
  builder.Add(u"%s\\defaults.dat", "first").Add(u"%s\\DEFAULTS.DAT", "second wins");
  ASSERT_TRUE(Import(builder.Build()));
  const Files after = Tree(DeviceFs() / "Import" / "Target");
  EXPECT_EQ(after, (Files{{"defaults.dat", "second wins"}, {"mine.txt", "the user's"}}));
}

// The clash costs only that one entry: the import still succeeds and goes on to the next.
TEST_F(ThemeImportTest, EntryNamingAFolderLeavesTheFolderAlone) {
  CreateFolderPath(u"\\Import\\Target\\Page_1");
  ASSERT_TRUE(WriteDeviceFile(u"\\Import\\Target\\Page_1\\page.dat", "page"));
  ThemeFileBuilder builder;
  builder.Add(u"%s\\Page_1", "not a folder").Add(u"%s\\defaults.dat", "d");
  ASSERT_TRUE(Import(builder.Build()));
  EXPECT_EQ(Tree(DeviceFs() / "Import" / "Target"),
            (Files{{"Page_1", "<folder>"}, {"Page_1/page.dat", "page"}, {"defaults.dat", "d"}}));
}

TEST_F(ThemeImportTest, LinksInTheTargetAreNeverFollowed) {
  const fs::path outside = ce::testing::TestDevicePath() / "outside";
  fs::create_directories(outside);
  { std::ofstream(outside / "secret.dat") << "secret"; }
  const fs::path target = DeviceFs() / "Import" / "Target";
  // The links are made before Import takes its snapshot, so they are not counted as changes.
  fs::create_directory_symlink(outside, target / "Page_1");
  fs::create_symlink(outside / "secret.dat", target / "defaults.dat");
  ThemeFileBuilder builder;
  builder.Add(u"%s\\Page_1\\page.dat", "through a folder link")
      .Add(u"%s\\defaults.dat", "through a file link")
      .Add(u"%s\\Page_2\\page.dat", "plain");
  EXPECT_TRUE(Import(builder.Build()));
  // Nothing may be written through either link, and the ordinary Page_2 entry must still arrive.
  EXPECT_EQ(Tree(outside), (Files{{"secret.dat", "secret"}}));
  EXPECT_EQ(Changes(), (Files{{"Import/Target/Page_2", "<folder>"}, {"Import/Target/Page_2/page.dat", "plain"}}));
  // Removes the link itself, not what it points to, so the next test's clean-up does not meet it.
  fs::remove(target / "Page_1");
  fs::remove(target / "defaults.dat");
}

TEST_F(ThemeImportTest, SilentRoadMakesTheTargetAndNeedsOne) {
  ASSERT_TRUE(WriteDeviceFile(u"\\Import\\theme.zepskin", ThemeFileBuilder().Add(u"%s\\defaults.dat", "d").Build()));
  before_ = Tree(DeviceFs());
  // With no target folder named the silent road does nothing; the second call shows that it makes
  // every missing level of the target.
  RunSilentImport(ImportCommand{ImportRoad::kSilent, u"\\Import\\theme.zepskin", u""});
  EXPECT_TRUE(Changes().empty());
  RunSilentImport(ImportCommand{ImportRoad::kSilent, u"\\Import\\theme.zepskin", u"\\Import\\New\\Deep"});
  EXPECT_EQ(Changes(), (Files{{"Import/New", "<folder>"}, {"Import/New/Deep", "<folder>"}, {"Import/New/Deep/defaults.dat", "d"}}));
}

}  // namespace
}  // namespace zepskins
