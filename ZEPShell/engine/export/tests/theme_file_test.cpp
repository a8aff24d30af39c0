/*
 * Exports small themes to real files, compares them byte for byte, imports them again, and makes
 * the write fail or die part-way. A test first puts the theme's files in place, then builds a
 * PageManager, which loads them, and only then calls ExportTheme. Pinned items and settings are
 * held outside the manager, so a test that loads a second theme has to reset them itself.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/export/theme_export.h"
#include "engine/export/theme_file_writer.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "export_fixture.h"
#include "foundation/files/file_system.h"
#include "foundation/files/tests/kill_at_each_step.h"
#include "import/theme_import.h"

namespace {

// One packed file. The name is the stored one, with its "%s\" or "[Path2]\" prefix unresolved.
struct Blob {
  std::string name;
  Bytes data;
};

// A theme file spelled out from its layout: header, the blobs in order, then the directory.
Bytes ThemeFileBytes(const std::vector<Blob>& blobs) {
  // The header takes 12 bytes, so the first blob starts at offset 12. Two blobs of 5 and 3 bytes
  // would get the offsets 12 and 17, and the directory would start at 20.
  Bytes file = Concat({Bytes{'K', 'J', 0, 0}, Int32(1), Int32(static_cast<std::uint32_t>(blobs.size()))});
  Bytes directory;
  for (const Blob& blob : blobs) {
    Bytes name = Units(blob.name);
    // The directory keeps each name in a field of fixed length, filled up with zero bytes.
    name.resize(520, 0);
    // The file's size serves as the blob's offset, so the entry must be made before the blob is
    // appended.
    directory = Concat({directory, name, Int32(static_cast<std::uint32_t>(blob.data.size())),
                        Int32(static_cast<std::uint32_t>(file.size()))});
    file = Concat({file, blob.data});
  }
  return Concat({file, directory});
}

using ThemeFileTest = ExportTest;

TEST_F(ThemeFileTest, ExportWritesHeaderBlobsAndDirectoryInTheirOrder) {
  MakeFixtureTheme();
  PageManager manager;
  // Called after the manager is built, because loading a theme can set the weather paths itself.
  UseWeatherFolder();
  const std::u16string path = u"\\Out\\" + Wide(::testing::UnitTest::GetInstance()->current_test_info()->name()) + u".zepskin";
  // The export does not create a missing folder; it fails, as the last test shows.
  CreateFolderPath(u"\\Out");
  ASSERT_TRUE(ExportTheme(manager, path));

  const std::string theme = Narrow(themeFolder);
  // The order matters as much as the content: scripts precede their item, and pictures, weather
  // icons and sounds follow all the theme's own files. "Startup.script" has no blob since none of
  // its lines parse. In "0.script" the unknown line is gone and "Page:  Second " has become
  // "Page:Second".
  const Bytes expected = ThemeFileBytes({
      {"%s\\defaults.dat", DatFile(DefaultsPayload("Desktop"))},
      {"%s\\weather.dat", DatFile(Concat({WireString("[Path2]\\Large"), WireString(""), WireString(""), Int32(2),
                                          Int32(0), Int32(0)}))},
      {"%s\\Page_Desktop\\page.dat", DatFile(DefaultPagePayload(10))},
      {"%s\\Page_Desktop\\0.script",
       Concat({ScriptLine("PlaySound:[Path2]\\_Sounds\\ding.wav"), ScriptLine("Event:OnHold"), ScriptLine("Page:Second")})},
      {"%s\\Page_Desktop\\0.item",
       ItemFile(kPictureItemType, PictureItemPayload(10, 20, 110, 70, 0, "[Path2]\\_Images\\sun.png"))},
      {"%s\\Pinned\\0.item", ItemFile(kPictureItemType, PictureItemPayload(0, 0, 40, 40, 0, "[Path2]\\notes.txt"))},
      {"%s\\Page_Desktop\\left.script", ScriptLine("PlaySound:[Path2]\\_Sounds\\tick.wav")},
      {"%s\\Wakeup.script", ScriptLine("Next:")},
      {"%s\\_Images\\sun.png", Text("SUNPNG")},
      {"[Path2]\\Large\\1.png", Text("L1")},
      {"%s\\_Sounds\\ding.wav", Text("DING")},
      {"%s\\_Sounds\\tick.wav", Text("TICK")},
  });
  const Bytes written = FileBytes(path);
  // Taking both ends lets the two files differ in length, and the limits in the message keep each
  // excerpt of up to 120 bytes inside its own buffer.
  const auto differ = std::mismatch(written.begin(), written.end(), expected.begin(), expected.end());
  EXPECT_EQ(written, expected) << "first difference at byte " << (differ.first - written.begin()) << ": "
                               << std::string(differ.first, std::min(differ.first + 120, written.end())) << " | "
                               << std::string(differ.second, std::min(differ.second + 120, expected.end()));
  // Only the finished file is left in the folder.
  EXPECT_FALSE(FileExists(path + u".tmp"));
}

// The same picture used twice, and two pictures of one name from two folders: each use gives its
// blob, under the one name the importer keeps the later of.
TEST_F(ThemeFileTest, PicturesAreNamedByFileNameOnceForEachUse) {
  // Items 0, 1 and 2 use the pictures of A, B and A in turn. The last blob is therefore A's again,
  // which tells "the later one wins" apart from both "the first wins" and "one blob for each
  // different file".
  PutFile(themeFolder + u"Page_Desktop\\0.item",
          ItemFile(kPictureItemType, PictureItemPayload(0, 0, 9, 9, 0, Narrow(Outside(u"A\\pic.PNG")))));
  PutFile(themeFolder + u"Page_Desktop\\1.item",
          ItemFile(kPictureItemType, PictureItemPayload(0, 0, 9, 9, 1, Narrow(Outside(u"B\\pic.PNG")))));
  PutFile(themeFolder + u"Page_Desktop\\2.item",
          ItemFile(kPictureItemType, PictureItemPayload(0, 0, 9, 9, 2, Narrow(Outside(u"A\\pic.PNG")))));
  PutFile(themeFolder + u"Page_Desktop\\3.item",
          ItemFile(kPictureItemType, PictureItemPayload(0, 0, 9, 9, 3, Narrow(Outside(u"missing.png")))));
  PutFile(Outside(u"A\\pic.PNG"), Text("first"));
  PutFile(Outside(u"B\\pic.PNG"), Text("second"));
  PageManager manager;
  CreateFolderPath(u"\\Out");
  const std::u16string path = u"\\Out\\twice.zepskin";
  ASSERT_TRUE(ExportTheme(manager, path));
  ASSERT_TRUE(zepskins::ImportThemeFile(path, u"\\Twice"));
  EXPECT_EQ(FileBytes(u"\\Twice\\_Images\\pic.PNG"), Text("first"));  // written by the last of three
  const Bytes file = FileBytes(path);
  // Counts a text anywhere in the file, in the encoding the file uses. Items refer to a packed
  // picture as "[Path2]\..." and the directory as "%s\...", so the prefix picks out the directory
  // entries.
  auto count = [&](const std::string& text) {
    const Bytes needle = Units(text);
    int found = 0;
    for (auto at = file.begin(); (at = std::search(at, file.end(), needle.begin(), needle.end())) != file.end(); ++at) ++found;
    return found;
  };
  // Three in the directory; the missing picture keeps its path in the item and has no blob.
  EXPECT_EQ(count("%s\\_Images\\pic.PNG"), 3);
  EXPECT_EQ(count("%s\\_Images\\missing.png"), 0);
  EXPECT_EQ(count(Narrow(Outside(u"missing.png"))), 1);
}

TEST_F(ThemeFileTest, ImportedExportLoadsAsTheSameThemeWithItsOwnCopies) {
  MakeFixtureTheme();
  CreateFolderPath(u"\\Out");
  const std::u16string path = u"\\Out\\round.zepskin";
  {
    PageManager manager;
    UseWeatherFolder();
    ASSERT_TRUE(ExportTheme(manager, path));
  }
  // Leaving the block destroys the manager, but pinned items are held apart from it. They are
  // cleared here so that the single pin expected below is the imported one.
  ClearPinnedItems();
  const std::u16string imported = u"\\Imported";
  ASSERT_TRUE(zepskins::ImportThemeFile(path, imported));
  EXPECT_EQ(FileBytes(imported + u"\\_Images\\sun.png"), Text("SUNPNG"));
  EXPECT_EQ(FileBytes(imported + u"\\_Sounds\\ding.wav"), Text("DING"));
  EXPECT_EQ(FileBytes(imported + u"\\_Sounds\\tick.wav"), Text("TICK"));
  EXPECT_EQ(FileBytes(imported + u"\\Large\\1.png"), Text("L1"));
  // No step of it parsed, so it was never packed.
  EXPECT_FALSE(FileExists(imported + u"\\Startup.script"));

  // Emptied so that the path expected below has to come from loading the imported theme, not from
  // the settings used for the export.
  Settings().weatherIconPath.clear();
  WriteRegString(u"Portrait Theme", imported);
  SetThemeFolder(imported + u"\\");
  PageManager manager;
  EXPECT_EQ(Settings().weatherIconPath, imported + u"\\Large");
  ASSERT_EQ(manager.Pages().size(), 1u);
  Page* page = manager.Pages().front().get();
  EXPECT_EQ(page->GetName(), u"Desktop");
  ASSERT_EQ(page->items.size(), 1u);
  auto* item = dynamic_cast<PictureItem*>(page->items.front().get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rect.left, 10);
  EXPECT_EQ(item->rect.bottom, 70);
  // Loading has turned the marker in the picture's path into the new theme folder, whereas the
  // script argument checked next still holds "[Path2]" as text.
  EXPECT_EQ(item->picture, imported + u"\\_Images\\sun.png");
  EXPECT_EQ(item->script, (Script{{16, u"[Path2]\\_Sounds\\ding.wav"}, {kScriptLabel, u"OnHold"}, {1, u"Second"}}));
  ASSERT_EQ(PinnedItems().size(), 1u);
  EXPECT_EQ(dynamic_cast<PictureItem*>(PinnedItems().front().get())->picture, imported + u"\\notes.txt");

  // Exported again, the imported theme still finds every sound and picture in its own folder.
  const std::u16string again = u"\\Out\\again.zepskin";
  // The script now names its sound by the marker and not by a device path, so this export has to
  // find the file through the theme folder.
  ASSERT_TRUE(ExportTheme(manager, again));
  ClearPinnedItems();
  ASSERT_TRUE(zepskins::ImportThemeFile(again, u"\\Again"));
  EXPECT_EQ(FileBytes(u"\\Again\\_Images\\sun.png"), Text("SUNPNG"));
  EXPECT_EQ(FileBytes(u"\\Again\\_Sounds\\ding.wav"), Text("DING"));
  EXPECT_EQ(FileBytes(u"\\Again\\_Sounds\\tick.wav"), Text("TICK"));
  EXPECT_EQ(FileBytes(u"\\Again\\Large\\1.png"), Text("L1"));
}

// A write that fails part-way (the storage is full) fails the export and leaves the theme file
// that was there before as it was.
TEST_F(ThemeFileTest, FailedWriteIsAFailureAndKeepsTheOldFile) {
  MakeFixtureTheme();
  // Large enough to pass the 16 KB limit set below, so the write starts and then fails at this
  // picture.
  PutFile(Outside(u"Pics\\sun.png"), Bytes(64 * 1024, 'p'));
  CreateFolderPath(u"\\Out");
  const std::u16string path = u"\\Out\\full.zepskin";
  PutFile(path, Text("the old theme file"));
  PageManager manager;

  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default this signal ends the process when a file grows past the limit. Ignored, it lets the
  // write return an error that the export can report.
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
  // special rights.
  small.rlim_cur = 16 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool exported = ExportTheme(manager, path);
  // Restored before any check, so that the limit covers the export alone and the second export
  // below can succeed.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(exported);
  EXPECT_EQ(FileBytes(path), Text("the old theme file"));
  EXPECT_FALSE(FileExists(path + u".tmp"));
  // The writer is free for the next export, which succeeds.
  EXPECT_TRUE(ExportTheme(manager, path));
  EXPECT_GT(FileBytes(path).size(), 64u * 1024);
}

// An export killed before any call of its write leaves the theme file that was there, whole, or
// the new one; the next export sweeps what the killed one left.
TEST_F(ThemeFileTest, EveryKillOfAnExportLeavesTheOldOrTheNewFile) {
  MakeFixtureTheme();
  PutFile(Outside(u"Pics\\sun.png"), Bytes(3 << 20, 'p'));  // a file of more than one write
  CreateFolderPath(u"\\Out");
  PageManager manager;
  const std::u16string reference = u"\\Out\\reference.zepskin";
  // An undisturbed export of the same theme shows what a complete file holds. A half-written one
  // would equal neither these bytes nor the old text.
  ASSERT_TRUE(ExportTheme(manager, reference));
  const Bytes exported = FileBytes(reference);
  const std::u16string path = u"\\Out\\killed.zepskin";
  const Bytes old = Text("the old theme file");
  // The old file is put back by the first function, the second does the export, and the third
  // judges what is on disk. When the export ran to its end, the old file is no longer accepted.
  const int kills = foundation::testing::KillAtEachStep(
      [&] { PutFile(path, old); }, [&] { ExportTheme(manager, path); },
      [&](bool finished) {
        const Bytes now = FileBytes(path);
        EXPECT_TRUE(now == old || now == exported) << now.size() << " bytes";
        if (finished) {
          EXPECT_EQ(now, exported);
        }
      });
  // Guards against a run in which hardly any kill took place and the checks above passed without
  // testing much.
  EXPECT_GT(kills, 10);
  WIN32_FIND_DATA found{};
  // Looks for temporary files by their name pattern once the last round is over.
  const HANDLE leftovers = FindFirstFile(u"\\Out\\~rp*", &found);
  EXPECT_EQ(leftovers, INVALID_HANDLE_VALUE) << Narrow(found.cFileName);
  if (leftovers != INVALID_HANDLE_VALUE) FindClose(leftovers);
}

TEST_F(ThemeFileTest, FileThatCannotBeCreatedFailsAtOnce) {
  // No fixture theme is made, since the result depends on the target path and not on what would be
  // written.
  PageManager manager;
  EXPECT_FALSE(OpenThemeFile(u"\\No Such Folder\\x.zepskin"));
  EXPECT_FALSE(ExportTheme(manager, u"\\No Such Folder\\x.zepskin"));
  // A folder of the theme file's name is not replaced.
  CreateFolderPath(u"\\Out\\folder.zepskin");
  // Here the parent folder exists, so unlike above only the target itself is in the way. The
  // folder must survive and no temporary file may stay beside it.
  EXPECT_FALSE(ExportTheme(manager, u"\\Out\\folder.zepskin"));
  EXPECT_TRUE(DirectoryExists(u"\\Out\\folder.zepskin"));
  EXPECT_FALSE(FileExists(u"\\Out\\folder.zepskin.tmp"));
}

}  // namespace
