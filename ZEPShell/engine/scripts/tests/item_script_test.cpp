/*
 * Checks where an item's script file lies and how serializing the item treats it. A Button
 * serializes its item data and then its script, and the kind of serializer decides what happens: a
 * writer saves the file, a reader loads it, a sizer leaves it alone and an exporter is only told
 * its path. The path comes from the theme folder, the owner's folder, the file number and the
 * pinned flag, so these are set before a script is serialized.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/scripts/item_script.h"
#include "engine/scripts/script_file.h"
#include "engine/serial/script_exporter.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"
#include "engine/shell/shell_context.h"

namespace {

// Hands its folder back exactly as given, with or without a closing backslash, so the path test
// can try both forms.
class FolderContainer : public Container {
 public:
  explicit FolderContainer(std::u16string folder) : folder_(std::move(folder)) {}
  std::u16string GetFolder() override { return folder_; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{}; }
  void GetBounds(RECT& out) override { out = RECT{}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}

 private:
  std::u16string folder_;
};

class Button : public Item, public Scriptable {
 public:
  void Draw(Surface*) override {}
  void Serialize(ISerializer* s) override {
    // The item's own data comes first, for saving and loading alike, since both go through this
    // one method.
    Item::Serialize(s);
    SerializeItemScript(script, s, *this);
  }
};

// A theme exporter's writer: a SerialWriter that also packs script files.
class PackingWriter : public SerialWriter, public IScriptExporter {
 public:
  PackingWriter(void* buffer, std::int64_t capacity) : SerialWriter(buffer, capacity, u"") {}
  // Returning itself is what marks this writer as an exporter; the script's path then arrives in
  // ExportScriptFile, which keeps just the latest one.
  IScriptExporter* ScriptExporter() override { return this; }
  void ExportScriptFile(const std::u16string& path) override { exported = path; }
  std::u16string exported;
};

class ItemScriptTest : public ::testing::Test {
 protected:
  // The theme folder is shared state that outlives a test, hence the reset in TearDown.
  void SetUp() override { SetThemeFolder(u"\\Themes\\Blue\\"); }
  void TearDown() override { SetThemeFolder(u""); }
};

TEST_F(ItemScriptTest, ScriptLiesBesideTheItemFileOrInPinned) {
  FolderContainer page(u"\\Themes\\Blue\\Page_Home");
  Button button;
  button.owner = &page;
  button.fileNumber = 3;
  EXPECT_EQ(ScriptFilePath(button), u"\\Themes\\Blue\\Page_Home\\3.script");
  // Pinned wins over the owner: the page stays set, yet its folder no longer appears in the path.
  button.pinned = true;
  EXPECT_EQ(ScriptFilePath(button), u"\\Themes\\Blue\\Pinned\\3.script");
  button.pinned = false;
  // This folder already ends in a backslash, and the expected path must not get a second one.
  FolderContainer dock(u"\\Themes\\Blue\\Page_Home\\Dock_Apps\\");
  button.owner = &dock;
  EXPECT_EQ(ScriptFilePath(button), u"\\Themes\\Blue\\Page_Home\\Dock_Apps\\3.script");
}

TEST_F(ItemScriptTest, SaveWritesTheScriptButKeepsItOutOfThePayload) {
  FolderContainer page(u"\\Themes\\Blue\\Page_New");
  Button button;
  button.owner = &page;
  button.fileNumber = 0;
  button.script = {{15, u"\\Windows\\a.exe"}, {kScriptLabel, u"OnHold"}, {1, u"Home"}};
  const SerialBytes payload = BuildPayload([&](ISerializer* s) { button.Serialize(s); }, GetThemeFolder());
  // The 20 bytes hold no script text: "\Windows\a.exe" alone has 14 characters, or 28 bytes in
  // UTF-16.
  EXPECT_EQ(payload.size(), 20u);

  Button loaded;
  // Owner and number must match those of the saved button, because the script is found through the
  // path built from them and not through the payload.
  loaded.owner = &page;
  loaded.fileNumber = 0;
  SerialReader reader(payload.data(), static_cast<std::int64_t>(payload.size()), GetThemeFolder());
  loaded.Serialize(&reader);
  EXPECT_EQ(loaded.script, button.script);
}

TEST_F(ItemScriptTest, SizerLeavesTheScriptFileAlone) {
  FolderContainer page(u"\\Themes\\Blue\\Page_Sizer");
  Button button;
  button.owner = &page;
  button.fileNumber = 1;
  button.script = {{24, u""}};
  SerialSizer sizer;
  button.Serialize(&sizer);
  // The leftover step proves that reading a file that isn't there empties the script instead of
  // leaving it as it was.
  Script back{{0, u"x"}};
  ReadScriptFile(ScriptFilePath(button), back);
  EXPECT_TRUE(back.empty());
}

TEST_F(ItemScriptTest, ExporterPacksTheFileInsteadOfWritingIt) {
  FolderContainer page(u"\\Themes\\Blue\\Page_Export");
  Button button;
  button.owner = &page;
  button.fileNumber = 4;
  button.script = {{24, u""}};
  // Room for the 20 bytes of item data that the save test counts, with none for a script.
  std::vector<std::uint8_t> buffer(20);
  PackingWriter exporter(buffer.data(), 20);
  button.Serialize(&exporter);
  EXPECT_EQ(exporter.exported, u"\\Themes\\Blue\\Page_Export\\4.script");
  Script back;
  ReadScriptFile(exporter.exported, back);
  EXPECT_TRUE(back.empty());
}

}  // namespace
