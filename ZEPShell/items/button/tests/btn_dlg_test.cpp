/*
 * Checks the button dialog's fields without running it modally. The fixture points the dialog at a
 * button and fills the rows from it; each test then edits rows or working copies and calls
 * StoreIntoItem, which either writes everything back or refuses and leaves the button as it was.
 */
#include <gtest/gtest.h>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/serial/tests/device_files.h"
#include "items/button/btn_dlg.h"
#include "items/button/button.h"
#include "items/item_types.h"

namespace {

TEST(BtnDlgTest, FactoryMakesTheButtonAndItsDialogForTypeNine) {
  RegisterLauncherItemTypes(ItemTypes());
  // The casts check the concrete classes, so a row that built some other item or dialog would
  // fail.
  EXPECT_NE(dynamic_cast<Button*>(ItemTypes().Create(kButton).get()), nullptr);
  EXPECT_NE(dynamic_cast<BtnDlg*>(ItemTypes().CreateDialog(kButton).get()), nullptr);
}

class BtnDlgFields : public ::testing::Test {
 protected:
  void SetUp() override {
    button.normalImagePath = u"\\old.bmp";
    button.pressedPages = {u"Home"};
    button.script = {{5, u"old"}};
    // The item must be set before FillFromItem, which reads the button's values through it.
    dialog.item = &button;
    dialog.FillFromItem();
  }
  Button button;
  BtnDlg dialog;
};

TEST_F(BtnDlgFields, RowsStartWithTheButtonsValues) {
  EXPECT_EQ(dialog.GetText(kBtnNormalImage), u"\\old.bmp");
  EXPECT_EQ(dialog.GetChoiceIndex(kBtnTextPosition), kButtonTextBottom);
  EXPECT_FALSE(dialog.GetCheck(kBtnDisplayText));
  EXPECT_EQ(dialog.pressedPages, (StringList{u"Home"}));
  EXPECT_EQ(dialog.script, button.script);
}

// The fixture's image path names no file, so storing is refused. The text and pages edited
// beforehand must not reach the button, which means the check has to come before the first write.
TEST_F(BtnDlgFields, OkWithoutAnExistingNormalImageChangesNothing) {
  dialog.SetText(kBtnText, u"New");
  dialog.pressedPages = {u"Work"};
  EXPECT_FALSE(dialog.StoreIntoItem());
  EXPECT_EQ(button.text, u"");
  EXPECT_EQ(button.pressedPages, (StringList{u"Home"}));
}

TEST_F(BtnDlgFields, OkStoresEveryRowAndTheWorkingCopies) {
  PutFile(u"\\img\\normal.bmp", Bytes{'x'});
  dialog.SetText(kBtnNormalImage, u"\\img\\normal.bmp");
  // No file is made for the pressed image: its path is stored all the same, and only the normal
  // image must exist.
  dialog.SetText(kBtnPressedImage, u"\\img\\pressed.bmp");
  dialog.SetCheck(kBtnDisplayText, true);
  dialog.SetText(kBtnText, u"Mail");
  dialog.SetChoiceIndex(kBtnTextPosition, kButtonTextLeft);
  dialog.SetCheck(kBtnTapText, true);
  dialog.pressedPages = {u"Work", u"Play"};
  dialog.script = {{7, u"new"}};
  ASSERT_TRUE(dialog.StoreIntoItem());
  EXPECT_EQ(button.normalImagePath, u"\\img\\normal.bmp");
  EXPECT_EQ(button.pressedImagePath, u"\\img\\pressed.bmp");
  EXPECT_TRUE(button.showText);
  EXPECT_EQ(button.text, u"Mail");
  EXPECT_EQ(button.textPosition, kButtonTextLeft);
  EXPECT_TRUE(button.tapText);
  EXPECT_EQ(button.pressedPages, (StringList{u"Work", u"Play"}));
  EXPECT_EQ(button.script, (Script{{7, u"new"}}));
  // Laid out again: an unreadable image leaves the placeholder, the label beside it on the left.
  EXPECT_GT(button.rect.right - button.rect.left, 32);
}

}  // namespace
