/*
 * Pins the byte layout of a saved button and how damaged records are read. Saving tests compare
 * the whole file with bytes built by hand: type id, payload length, payload. Reading tests write
 * such a file themselves, load it through LoadItemFile and inspect the resulting Button. A change
 * in the order or width of a serialized field breaks both kinds, as it would break existing item
 * files.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/item_files.h"
#include "engine/pages/page.h"
#include "engine/serial/tests/device_files.h"
#include "engine/shell/shell_context.h"
#include "items/button/button.h"
#include "items/item_types.h"

namespace {

// Both the theme folder and the page's folder derive from this path, so the files stay under one
// test theme.
const std::u16string kTheme = u"\\Themes\\Buttons\\";

class ButtonRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(kTheme);
    RegisterLauncherItemTypes(ItemTypes());
  }
  Page page{kTheme + u"Page_Home"};
};

// The record of a labelled button, field by field as the format lays it out.
Bytes LabelledButtonPayload() {
  // The order must match Button::Serialize exactly, because the record carries no field names: a
  // field moved here or there shifts all that follow. The image paths, the page names, the text
  // and the font name are strings; flags take one byte and numbers four.
  return Concat({Int32(10), Int32(20), Int32(42), Int32(52), Int32(3),     // item rect and z-order
                 WireString("\\img\\n.bmp"), WireString("\\img\\p.bmp"),   // normal, pressed image
                 Int32(2), WireString("Home"), WireString("Work"),         // pressed pages
                 Bytes{1}, WireString("Go"),                               // show text, text
                 Int32(8), Int32(0), Int32(0xFFFFFF), Int32(0), WireString("Tahoma"),  // font
                 Int32(2), Bytes{1}});                                     // position right, tap text
}

TEST_F(ButtonRecordTest, SavedButtonFileHoldsTheRecordFieldByField) {
  Button button;
  button.typeId = kButton;
  button.owner = &page;
  button.rect = {10, 20, 42, 52};
  button.zOrder = 3;
  button.normalImagePath = u"\\img\\n.bmp";
  button.pressedImagePath = u"\\img\\p.bmp";
  button.pressedPages = {u"Home", u"Work"};
  button.showText = true;
  button.text = u"Go";
  button.textPosition = kButtonTextRight;
  button.tapText = true;
  page.SaveItem(&button);
  // The page holds no items yet, so the first one saved gets number 0, which also names the file
  // read below.
  ASSERT_EQ(button.fileNumber, 0);
  const Bytes payload = LabelledButtonPayload();
  EXPECT_EQ(FileBytes(ItemFilePath(page.GetFolder(), 0)),
            Concat({Int32(kButton), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
}

TEST_F(ButtonRecordTest, DefaultButtonRecordHasEmptyPathsBottomLabelAndNoFlags) {
  Button button;
  button.owner = &page;
  button.typeId = kButton;
  page.SaveItem(&button);
  // Five zeros are the rectangle and z-order, the next a page count of 0. Near the end, position 3
  // is kButtonTextBottom, the default, not zero like the other button fields.
  const Bytes payload = Concat({Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), WireString(""), WireString(""),
                                Int32(0), Bytes{0}, WireString(""), Int32(8), Int32(0), Int32(0xFFFFFF), Int32(0),
                                WireString("Tahoma"), Int32(3), Bytes{0}});
  EXPECT_EQ(FileBytes(ItemFilePath(page.GetFolder(), button.fileNumber)),
            Concat({Int32(kButton), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
}

TEST_F(ButtonRecordTest, ReadingDropsEmptyPageNamesAndLaysTheButtonOut) {
  // The count promises three pages and the middle name is empty. It must still be consumed so that
  // Work and the fields after it are read from the right place.
  const Bytes payload = Concat({Int32(10), Int32(20), Int32(0), Int32(0), Int32(1), WireString(""), WireString(""),
                                Int32(3), WireString("Home"), WireString(""), WireString("Work"), Bytes{0},
                                WireString(""), Int32(8), Int32(0), Int32(0xFF), Int32(0), WireString("Tahoma"),
                                Int32(3), Bytes{0}});
  const std::u16string path = ItemFilePath(page.GetFolder(), 4);
  PutFile(path, Concat({Int32(kButton), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
  PutFile(ItemScriptPath(page.GetFolder(), 4), Bytes{});
  // The metrics are global: they are changed only around the load and then put back to defaults,
  // so later tests do not inherit 192 DPI.
  GetScreenMetrics() = ScreenMetrics{.dpiX = 192, .dpiY = 96};
  std::unique_ptr<Item> item = LoadItemFile(path, &page, 4, false);
  GetScreenMetrics() = ScreenMetrics{};
  auto* button = dynamic_cast<Button*>(item.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->pressedPages, (StringList{u"Home", u"Work"}));
  EXPECT_EQ(button->font.textColor, 0xFFu);
  // No image: the grey placeholder of 32 pixels at 96 DPI, scaled per axis.
  EXPECT_EQ(button->rect.left, 10);
  // The recorded right and bottom are 0 and get replaced by layout: 32 * 192 / 96 = 64 across, 32
  // * 96 / 96 = 32 down.
  EXPECT_EQ(button->rect.right - button->rect.left, 64);
  EXPECT_EQ(button->rect.bottom - button->rect.top, 32);
}

// The second name claims a length of 9 but only two characters follow. The partial name is
// dropped, the fields read before the cut stay, and those after it keep the constructor's
// defaults.
TEST_F(ButtonRecordTest, TruncatedRecordKeepsTheFieldsAfterTheCut) {
  // Two page names promised, the record ends inside the second.
  const Bytes payload = Concat({Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), WireString("a"), WireString(""),
                                Int32(2), WireString("Home"), Int32(9), Units("Wo")});
  const std::u16string path = ItemFilePath(page.GetFolder(), 5);
  PutFile(path, Concat({Int32(kButton), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
  std::unique_ptr<Item> item = LoadItemFile(path, &page, 5, false);
  auto* button = dynamic_cast<Button*>(item.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->normalImagePath, u"a");
  EXPECT_EQ(button->pressedPages, (StringList{u"Home"}));
  EXPECT_EQ(button->textPosition, kButtonTextBottom);
  EXPECT_FALSE(button->showText);
}

// The count promises 2,147,483,647 names and the record holds one. Reading has to stop where the
// data ends instead of following the count, leaving just that name.
TEST_F(ButtonRecordTest, HugePageCountInARecordEndsAtTheRecordsEnd) {
  const Bytes payload = Concat({Int32(0), Int32(0), Int32(0), Int32(0), Int32(0), WireString(""), WireString(""),
                                Int32(0x7FFFFFFF), WireString("Home")});
  const std::u16string path = ItemFilePath(page.GetFolder(), 6);
  PutFile(path, Concat({Int32(kButton), Int32(static_cast<std::uint32_t>(payload.size())), payload}));
  std::unique_ptr<Item> item = LoadItemFile(path, &page, 6, false);
  auto* button = dynamic_cast<Button*>(item.get());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->pressedPages, (StringList{u"Home"}));
}

}  // namespace
