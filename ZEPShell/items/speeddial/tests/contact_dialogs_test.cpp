/*
 * Drives the speed dial's three dialogs without a user. Most checks set rows directly and call
 * Store or EnableRows themselves, since no window is there to send commands. Where the open or
 * closed state matters, RunSteps feeds a running DoModal a list of commands, and Abandoned tells
 * whether that script failed to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/items/contact_card.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/image/tests/window_texts.h"
#include "items/item_types.h"
#include "items/speeddial/contact.h"
#include "items/speeddial/contact_dlg.h"
#include "items/speeddial/contact_text.h"
#include "items/speeddial/image_props.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;

// The dynamic casts check the concrete types, since the table hands out base class pointers.
TEST(ContactTypeTest, FactoryMakesTheSpeedDialAndItsDialogForTypeEight) {
  RegisterLauncherItemTypes(ItemTypes());
  EXPECT_NE(dynamic_cast<Contact*>(ItemTypes().Create(kContact).get()), nullptr);
  EXPECT_NE(dynamic_cast<ContactDlg*>(ItemTypes().CreateDialog(kContact).get()), nullptr);
}

// Goes through StoreIntoItem twice on the same dialog: refused with id 0, then accepted with id
// 12. The number typed before the refusal is still in its row and reaches the item the second
// time.
TEST(ContactDlgTest, OkNeedsAContactAndThenTakesEveryRowAndCopy) {
  Contact dial;
  ContactDlg dialog;
  dialog.item = &dial;
  dialog.FillFromItem();
  dialog.SetText(kContactDlgNumber, u"555 0100");
  EXPECT_FALSE(dialog.StoreIntoItem());
  EXPECT_EQ(dial.phoneNumber, u"");
  dialog.contactId = 12;
  // Checking the display page row must turn the item's dial flag off, as the two are opposites.
  dialog.SetCheck(kContactDlgDisplayPage, true);
  dialog.SetCheck(kContactDlgPicture, false);
  dialog.pictureCopy = {u"\\img\\none.bmp", true, 64, 48};
  dialog.nameCopy.showName = true;
  dialog.nameCopy.name = u"Ann";
  dialog.nameCopy.position = kContactNameLeft;
  ASSERT_TRUE(dialog.StoreIntoItem());
  EXPECT_EQ(dial.contactId, 12);
  EXPECT_EQ(dial.phoneNumber, u"555 0100");
  EXPECT_FALSE(dial.dial);
  EXPECT_FALSE(dial.contactPicture);
  EXPECT_EQ(dial.picturePath, u"\\img\\none.bmp");
  EXPECT_TRUE(dial.customSize);
  EXPECT_EQ(dial.height, 48);
  EXPECT_EQ(dial.name, u"Ann");
  EXPECT_EQ(dial.namePosition, kContactNameLeft);
}

TEST(ContactDlgTest, CustomPictureRowIsEnabledOnlyWithoutTheContactPicture) {
  Contact dial;
  ContactDlg dialog;
  dialog.item = &dial;
  dialog.FillFromItem();
  // A new Contact uses the contact's picture, so the custom picture row starts disabled.
  EXPECT_FALSE(dialog.IsRowEnabled(kContactDlgCustomPicture));
  dialog.SetCheck(kContactDlgPicture, false);
  // SetCheck alone does not update the other rows; in a running dialog OnCommand makes this call.
  dialog.EnableRows();
  EXPECT_TRUE(dialog.IsRowEnabled(kContactDlgCustomPicture));
}

// No thread answers a chooser here: the test counts on the call coming back without a pick, after
// which the id and number must be the old ones.
TEST(ContactDlgTest, AChooserThatFindsNothingChangesNothing) {
  Contact dial;
  dial.contactId = 9;
  dial.phoneNumber = u"123";
  ContactDlg dialog;
  dialog.item = &dial;
  dialog.FillFromItem();
  dialog.ChooseContactAndNumber();
  EXPECT_EQ(dialog.contactId, 9);
  EXPECT_EQ(dialog.GetText(kContactDlgNumber), u"123");
}

TEST(ContactDlgTest, DoneWithoutAContactStaysOpenWithoutAMessage) {
  Contact dial;
  ContactDlg dialog;
  dialog.item = &dial;
  // Starts as true so that the false below can only come from DoModal.
  bool ok = true;
  // Done is refused for want of a contact, so the dialog is still there to take Cancel. The script
  // has no step for a message box, because this refusal shows none.
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, {Command(kDoneCommand), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(dial.contactId, 0);
}

// One set of rows and whether Store accepts it.
struct SizeCase {
  bool custom;
  std::u16string width;
  std::u16string height;
  bool stored;
};

// Zero, a negative number and text that is no number are each refused with the custom size on. The
// last case has 0 and abc with it off and is stored, since the size is then not checked.
TEST(ImagePropsTest, CustomSizeNeedsAWidthAndAHeightAboveZero) {
  const std::vector<SizeCase> cases = {
      {true, u"0", u"10", false}, {true, u"10", u"-1", false}, {true, u"x", u"10", false},
      {true, u"10", u"20", true}, {false, u"0", u"abc", true},
  };
  for (const SizeCase& c : cases) {
    ContactPictureSettings settings{.path = u"\\old.bmp"};
    ImageProps dialog(settings);
    dialog.SetText(kImagePropsPath, u"\\new.bmp");
    dialog.SetCheck(kImagePropsCustomSize, c.custom);
    dialog.SetText(kImagePropsWidth, c.width);
    dialog.SetText(kImagePropsHeight, c.height);
    EXPECT_EQ(dialog.Store(), c.stored);
    // The path is valid in each case, so finding the old one after a refusal shows that Store
    // checks before it writes.
    EXPECT_EQ(settings.path, c.stored ? u"\\new.bmp" : u"\\old.bmp");
  }
}

TEST(ImagePropsTest, SizeRowsFollowTheCheckAndARefusalSaysSo) {
  ContactPictureSettings settings;
  ImageProps dialog(settings);
  EXPECT_FALSE(dialog.IsRowEnabled(kImagePropsWidth));
  EXPECT_FALSE(dialog.IsRowEnabled(kImagePropsHeight));
  // The record's size is 0 by 0, so setting this check alone makes Done fail.
  dialog.SetCheck(kImagePropsCustomSize, true);
  dialog.EnableRows();
  EXPECT_TRUE(dialog.IsRowEnabled(kImagePropsWidth));
  EXPECT_TRUE(dialog.IsRowEnabled(kImagePropsHeight));
  std::u16string caption;
  std::u16string message;
  bool ok = true;
  // Done brings up the message box, AnswerBox closes it and keeps its texts, and Cancel then
  // closes the dialog, which the refusal left open.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand), AnswerBox(caption, message), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(caption, u"Error");
  EXPECT_EQ(message, u"Invalid size entered");
  // The check was set in the row, but neither the refusal nor Cancel may carry it into the record.
  EXPECT_FALSE(settings.customSize);
}

TEST(ContactTextTest, NameRowsFollowTheCheckAndOkStoresThem) {
  ContactNameSettings settings;
  ContactText dialog(settings);
  for (const int id : {kContactTextName, kContactTextAlignment, kContactTextFont}) EXPECT_FALSE(dialog.IsRowEnabled(id));
  dialog.SetCheck(kContactTextShow, true);
  dialog.EnableRows();
  for (const int id : {kContactTextName, kContactTextAlignment, kContactTextFont}) EXPECT_TRUE(dialog.IsRowEnabled(id));
  dialog.SetText(kContactTextName, u"Mum");
  dialog.SetChoiceIndex(kContactTextAlignment, kContactNameTop);
  // Ties the row's option order to the position constants: the option at kContactNameTop must read
  // Top, or the stored number would place the name elsewhere.
  EXPECT_EQ(dialog.GetOptionText(kContactTextAlignment, kContactNameTop), u"Top");
  dialog.Store();
  EXPECT_TRUE(settings.showName);
  EXPECT_EQ(settings.name, u"Mum");
  EXPECT_EQ(settings.position, kContactNameTop);
}

}  // namespace
