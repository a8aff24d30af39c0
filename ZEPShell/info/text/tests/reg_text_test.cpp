// The registry text: its record, the value shown inside its format, and the watch that refreshes
// it and runs "OnUpdate" on the UI thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/scripts/script_entry.h"
#include "engine/settings/program_settings.h"
#include "foundation/registry/registry.h"
#include "info/info_item_types.h"
#include "info/text/reg_text.h"
#include "text_obj_fixture.h"

namespace {

using namespace text_tests;

constexpr char16_t kKey[] = u"Software\\Watched";

// Only the size, the colour and the face vary; the other two numbers are the same in every font
// made here.
Bytes FontBytes(std::uint32_t size, std::uint32_t colour, std::string_view face) {
  return Concat({Int32(size), Int32(1), Int32(colour), Int32(0), WireString(face)});
}

// A registry text's payload, field by field; the first font and alignment may differ from the
// second copies a reader keeps.
Bytes RegTextPayload(LONG right, LONG bottom, const Bytes& firstFont, std::uint32_t firstAlignment) {
  // The order follows RegText::Serialize. The left top corner (30, 40), the second font and the
  // second alignment are fixed, so a test can tell which copy the reader kept by passing different
  // first ones.
  return Concat({
      Int32(30), Int32(40), Int32(static_cast<std::uint32_t>(right)), Int32(static_cast<std::uint32_t>(bottom)), Int32(4),
      Int32(firstAlignment),
      firstFont,
      Int32(2),                       // HKEY_LOCAL_MACHINE
      WireString("Software\\Watched"),
      WireString("Level"),
      Int32(0),                       // DWORD
      WireString("L=%Data%"),
      FontBytes(11, 0x0000FF, "Tahoma"),
      Int32(kTextAlignCenter),
  });
}

void SetDword(HKEY root, const char16_t* key, const char16_t* name, int value) {
  CRegistry registry;
  registry.root = root;
  // A failed assertion returns from this helper only; the calling test goes on.
  ASSERT_TRUE(registry.Open(key, true));
  registry.WriteDWORD(name, value);
}

void SetString(HKEY root, const char16_t* key, const char16_t* name, const std::u16string& value) {
  CRegistry registry;
  registry.root = root;
  ASSERT_TRUE(registry.Open(key, true));
  registry.WriteString(name, value);
}

class RegTextTest : public TextItemTest {
 protected:
  // Returns an item that already watches and shows its value, because saving runs Serialize, which
  // ends in Watch and Refresh. The item keeps a plain pointer to `folder`, so the folder must
  // outlive it; the tests declare the folder first.
  std::unique_ptr<RegText> Watching(Folder& folder, std::u16string format, int valueType = kRegValueDword) {
    auto item = std::make_unique<RegText>();
    item->owner = &folder;
    // Empty on purpose of the layout: only the left top corner counts, and Refresh works out the
    // other two edges.
    item->rect = RECT{20, 30, 20, 30};
    item->rootKey = 1;
    item->keyPath = kKey;
    item->valueName = u"Level";
    item->valueType = valueType;
    item->outputFormat = std::move(format);
    folder.SaveItem(item.get());
    return item;
  }
};

// Loads a record whose two fonts and alignments differ, then saves it to another page. The second
// copies must win, and the saved file must hold them in both places.
TEST_F(RegTextTest, TheRecordTakesTheSecondFontAndAlignmentAndWritesBothAlike) {
  SetDword(HKEY_LOCAL_MACHINE, kKey, u"Level", 7);
  // The stored right and bottom, 90 and 60, do not last: the refresh at the end of loading
  // replaces them with the measured size.
  PutFile("\\Theme\\Page_A\\0.item", ItemFile(kRegText, RegTextPayload(90, 60, FontBytes(8, 0xFFFFFF, "Arial"), kTextAlignLeft)));
  Folder pageA(u"\\Theme\\Page_A");
  auto loaded = LoadItemFile(u"\\Theme\\Page_A\\0.item", &pageA, 0, false);
  auto* item = dynamic_cast<RegText*>(loaded.get());
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->rootKey, 2);
  EXPECT_EQ(item->keyPath, kKey);
  EXPECT_EQ(item->valueName, u"Level");
  EXPECT_EQ(item->valueType, kRegValueDword);
  EXPECT_EQ(item->outputFormat, u"L=%Data%");
  EXPECT_EQ(item->font.size, 11);
  EXPECT_EQ(item->font.textColor, 0x0000FFu);
  EXPECT_EQ(std::u16string(item->font.face), u"Tahoma");
  EXPECT_EQ(item->alignment, kTextAlignCenter);
  // Read, it watches and shows the value at once, sized from its anchor.
  EXPECT_NE(item->notifyHandle, nullptr);
  EXPECT_EQ(item->outputText, u"L=7");
  EXPECT_EQ(item->rect.left, 30);
  SIZE size{};
  item->font.GetTextExtent(u"L=7", size);
  EXPECT_EQ(item->rect.right, 30 + size.cx);
  EXPECT_EQ(item->rect.bottom, 40 + size.cy);

  Folder pageB(u"\\Theme\\Page_B");
  item->owner = &pageB;
  pageB.SaveItem(item);
  // The base fields are written before this pass refreshes, so the rectangle in the file is the
  // one left by the refresh at loading.
  EXPECT_EQ(FileBytes("\\Theme\\Page_B\\0.item"),
            ItemFile(kRegText, RegTextPayload(30 + size.cx, 40 + size.cy, FontBytes(11, 0x0000FF, "Tahoma"), kTextAlignCenter)));
}

// Calls Refresh directly on items that were never saved, so no watch takes part and each result
// comes from reading and formatting alone.
TEST_F(RegTextTest, TheValueIsShownInsideTheFormat) {
  SetDword(HKEY_CURRENT_USER, kKey, u"Number", 42);
  SetString(HKEY_CURRENT_USER, kKey, u"Name", u"Blue");
  SetString(HKEY_CLASSES_ROOT, kKey, u"Name", u"Root");
  struct Case {
    std::int32_t root;
    const char16_t* key;
    const char16_t* value;
    std::int32_t type;
    const char16_t* format;
    const char16_t* shown;
  };
  // The missing rows show the difference between a value and a key: an absent value reads as 0 or
  // as empty text, an absent key as the error. In "%%Data%%" the first percent sign does not begin
  // the keyword and is copied, the match starts at the second, and the last sign is copied too. In
  // the final row the backslash at the end has no "n" after it and stays.
  const Case cases[] = {
      {1, kKey, u"Number", kRegValueDword, u"n=%Data%", u"n=42"},
      {1, kKey, u"Name", kRegValueString, u"[%Data%]", u"[Blue]"},
      {0, kKey, u"Name", kRegValueString, u"%Data%", u"Root"},
      {1, kKey, u"Number", kRegValueDword, u"%Data%/%Data% %data% %Dat%", u"42/42 %data% %Dat%"},
      {1, kKey, u"Name", kRegValueString, u"%%Data%%", u"%Blue%"},
      {1, kKey, u"Missing", kRegValueDword, u"<%Data%>", u"<0>"},
      {1, kKey, u"Missing", kRegValueString, u"<%Data%>", u"<>"},
      {1, u"Software\\Nowhere", u"Number", kRegValueDword, u"<%Data%>", u"<Err>"},
      {1, u"Software\\Nowhere", u"Name", kRegValueString, u"<%Data%>", u"<Err>"},
      // What a damaged file may hold: no root, no value type.
      {5, kKey, u"Number", kRegValueDword, u"<%Data%>", u"<Err>"},
      {-1, kKey, u"Number", kRegValueDword, u"<%Data%>", u"<Err>"},
      {1, kKey, u"Number", 3, u"<%Data%>", u"<Err>"},
      {1, kKey, u"Number", kRegValueDword, u"a\\nb%Data%\\", u"a\nb42\\"},
  };
  for (const Case& c : cases) {
    // Names the failing case by its format. Each character is narrowed to one byte, which keeps
    // these ASCII formats whole.
    SCOPED_TRACE(std::string(c.format, c.format + std::char_traits<char16_t>::length(c.format)));
    RegText item;
    item.rootKey = c.root;
    item.keyPath = c.key;
    item.valueName = c.value;
    item.valueType = c.type;
    item.outputFormat = c.format;
    item.Refresh();
    EXPECT_EQ(item.outputText, c.shown);
    EXPECT_EQ(item.GetDescription(), c.shown);
  }
}

// Saving runs Watch, which finds no root key for 3 and returns before it registers anything.
TEST_F(RegTextTest, AnOutOfRangeRootWatchesNothing) {
  Folder page(u"\\Theme\\Page_A");
  RegText item;
  item.owner = &page;
  item.rootKey = 3;
  item.keyPath = kKey;
  item.valueName = u"Level";
  page.SaveItem(&item);
  EXPECT_EQ(item.notifyHandle, nullptr);
}

// Follows one watched item through a save, a change and a change during a drag, counting the
// script runs at each stage.
TEST_F(RegTextTest, EachChangeRefreshesOnTheUiThreadAndRunsOnUpdateOnce) {
  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 5);
  Folder page(u"\\Theme\\Page_A", RECT{0, 26, 480, 640});
  auto item = Watching(page, u"Level %Data%");
  EXPECT_EQ(item->outputText, u"Level 5");
  // Saving again watches anew: the old watch is closed, so one change runs the script once.
  page.SaveItem(item.get());
  // Kept because the script is run at the item's left top corner.
  const RECT before = item->rect;
  // Saving has repainted the item, so the list is emptied to show only what the change causes.
  page.host.invalidated.clear();

  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 6);
  // The refresh comes before the script in the same call, so once a run is recorded the new text
  // is already in place.
  ASSERT_TRUE(RunUiWorkUntil([&] { return !page.host.runs.empty(); }));
  EXPECT_EQ(item->outputText, u"Level 6");
  EXPECT_FALSE(page.host.invalidated.empty());
  ASSERT_EQ(page.host.runs.size(), 1u);
  EXPECT_EQ(page.host.runs[0].event, kEventOnUpdate);
  EXPECT_EQ(page.host.runs[0].source, item.get());
  EXPECT_EQ(page.host.runs[0].x, before.left);
  EXPECT_EQ(page.host.runs[0].y, before.top);
  // Gives a second notification, if an old watch were still open, time to arrive before the runs
  // are counted again.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RunPostedUiWork();
  EXPECT_EQ(page.host.runs.size(), 1u);

  // Dragged: the script runs, the text stays until the drag ends.
  item->BeginDrag();
  // Much longer than 6, so the width must grow once the drag ends and the text is refreshed.
  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 1234567);
  ASSERT_TRUE(RunUiWorkUntil([&] { return page.host.runs.size() == 2; }));
  EXPECT_EQ(item->outputText, u"Level 6");
  // Still the width of "Level 6", as Refresh did nothing during the drag.
  const LONG draggedWidth = item->rect.right - item->rect.left;
  item->EndDrag();
  EXPECT_EQ(item->outputText, u"Level 1234567");
  EXPECT_GT(item->rect.right - item->rect.left, draggedWidth);
}

// Deletes the item between a change and the UI work that would handle it, then changes the value
// again. The host belongs to the page, so its list of runs can still be checked afterwards.
TEST_F(RegTextTest, NothingRunsForAnItemDeletedBeforeItsChangeArrives) {
  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 1);
  Folder page(u"\\Theme\\Page_A");
  auto item = Watching(page, u"%Data%");
  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 2);
  // The change may already be queued for the UI thread; the item goes first.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // The destructor closes the watch, so the change to 3 has no item to reach.
  item.reset();
  SetDword(HKEY_CURRENT_USER, kKey, u"Level", 3);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RunPostedUiWork();
  EXPECT_TRUE(page.host.runs.empty());
}

// Combines wrapping at the edge with a line break from the format: the eight words are too wide
// for the area, and "nine" must start a line of its own.
TEST_F(RegTextTest, ALineBreakWrapsAtTheRightOfTheChildArea) {
  SetString(HKEY_CURRENT_USER, kKey, u"Level", u"one two three four five six seven eight");
  Folder narrow(u"\\Theme\\Page_A", RECT{0, 0, 160, 640});
  // The literal holds a backslash and an "n", which the formatting turns into a line feed.
  const auto item = Watching(narrow, u"%Data%\\nnine", kRegValueString);
  EXPECT_EQ(item->outputText, u"one two three four five six seven eight\nnine");
  SIZE line{};
  item->font.GetTextExtent(u"W", line);
  EXPECT_LE(item->rect.right, 160);
  // At least two lines for the wrapped words and one for "nine", with 2 pixels of slack a line.
  EXPECT_GE(item->rect.bottom - item->rect.top, 3 * (line.cy - 2));
}

}  // namespace
