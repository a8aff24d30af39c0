/*
 * Tests the image widget's type entry and its three dialogs without opening a window. The tests
 * set rows by hand, then call Store, StoreIntoItem or EnableRows directly, the methods that the
 * dialogs' handlers call when they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_dlg.h"
#include "items/image/image_obj_prop.h"
#include "items/image/image_obj_upd.h"
#include "items/item_types.h"

namespace {

TEST(ImageTypeTest, FactoryMakesTheImageAndItsDialogForTypeFifteen) {
  RegisterLauncherItemTypes(ItemTypes());
  EXPECT_NE(dynamic_cast<ImageObj*>(ItemTypes().Create(kImageObj).get()), nullptr);
  EXPECT_NE(dynamic_cast<ImageObjDlg*>(ItemTypes().CreateDialog(kImageObj).get()), nullptr);
}

// One set of typed rows and the message Store must give; an empty message means the rows are
// accepted.
struct PropCase {
  bool fits;
  std::u16string width;
  std::u16string height;
  std::u16string message;
};

// The path is changed in each case and so shows whether Store wrote anything: after a refusal the
// record must still hold the old one. With both sizes bad, as in -4 and 0, the width is reported
// because it is checked first, and text that is no number is refused like 0.
TEST(ImageObjPropTest, BoxNeedsAWidthAndAHeightUnlessThePictureSizesIt) {
  const std::vector<PropCase> cases = {
      {false, u"0", u"10", u"You must specify a width greater than 0"},
      {false, u"-4", u"0", u"You must specify a width greater than 0"},
      {false, u"10", u"0", u"You must specify a height greater than 0"},
      {false, u"10", u"x", u"You must specify a height greater than 0"},
      {true, u"0", u"0", u""},
      {false, u"12", u"34", u""},
  };
  for (const auto& c : cases) {
    ImagePictureSettings settings{.source = u"\\old.bmp"};
    ImageObjProp dialog(settings);
    dialog.SetText(kImagePropPath, u"\\new.bmp");
    dialog.SetCheck(kImagePropFits, c.fits);
    dialog.SetText(kImagePropWidth, c.width);
    dialog.SetText(kImagePropHeight, c.height);
    EXPECT_EQ(dialog.Store(), c.message);
    EXPECT_EQ(settings.source, c.message.empty() ? u"\\new.bmp" : u"\\old.bmp");
  }
  // The constructor puts 12 and 34 into the rows, so switching to a box without retyping the size
  // is accepted and keeps both numbers.
  ImagePictureSettings settings{.source = u"", .fitsImage = true, .width = 12, .height = 34};
  ImageObjProp stored(settings);
  stored.SetCheck(kImagePropFits, false);
  ASSERT_EQ(stored.Store(), u"");
  EXPECT_EQ(settings.width, 12);
  EXPECT_EQ(settings.height, 34);
}

TEST(ImageObjPropTest, BoxRowsFollowTheFitAndStretchChecks) {
  ImagePictureSettings settings;
  ImageObjProp dialog(settings);
  // Lists the row states in the order width, height, stretch, keep aspect.
  const auto enabled = [&dialog] {
    std::vector<bool> out;
    for (const int id : {kImagePropWidth, kImagePropHeight, kImagePropStretch, kImagePropKeepAspect})
      out.push_back(dialog.IsRowEnabled(id));
    return out;
  };
  // A default record fits the picture, so the box rows start disabled, keep aspect among them
  // although its check is on.
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
  dialog.SetCheck(kImagePropFits, false);
  // Setting a check from code does not stand in for a command, so the states are recomputed by
  // hand here.
  dialog.EnableRows();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));
  dialog.SetCheck(kImagePropStretch, true);
  dialog.EnableRows();
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST(ImageObjUpdTest, PeriodicNeedsAnIntervalAndOffKeepsTheOldOne) {
  // A refused Store must leave `periodic` as it was, although the check is on.
  ImageObjUpd refused(false, 30);
  refused.SetCheck(kImageUpdPeriodic, true);
  refused.SetText(kImageUpdInterval, u"0");
  EXPECT_FALSE(refused.Store());
  EXPECT_FALSE(refused.periodic);

  ImageObjUpd on(false, 30);
  EXPECT_FALSE(on.IsRowEnabled(kImageUpdInterval));
  on.SetCheck(kImageUpdPeriodic, true);
  on.EnableRows();
  EXPECT_TRUE(on.IsRowEnabled(kImageUpdInterval));
  on.SetText(kImageUpdInterval, u"15");
  ASSERT_TRUE(on.Store());
  EXPECT_TRUE(on.periodic);
  EXPECT_EQ(on.interval, 15);

  // The 0 in the row would be refused with the check on; with it off, Store accepts and the
  // interval stays 30.
  ImageObjUpd off(true, 30);
  off.SetCheck(kImageUpdPeriodic, false);
  off.SetText(kImageUpdInterval, u"0");
  ASSERT_TRUE(off.Store());
  EXPECT_FALSE(off.periodic);
  EXPECT_EQ(off.interval, 30);
}

TEST(ImageObjDlgTest, NameIsNeededAndOkStoresTheCopies) {
  ImageObj image;
  ImageObjDlg dialog;
  dialog.item = &image;
  dialog.FillFromItem();
  // The new image has no name, so the name row is filled with nothing and the store is refused.
  EXPECT_EQ(dialog.StoreIntoItem(), u"You must specify a name for this object");
  dialog.SetText(kImageName, u"Logo");
  dialog.SetCheck(kImageSendTapUnder, true);
  // Stands in for the sub-dialogs, which would change these same copies.
  dialog.picture = {.source = u"\\none.bmp", .fitsImage = false, .width = 30, .height = 20};
  dialog.periodic = true;
  dialog.interval = 9;
  dialog.script = {{5, u"tap"}};
  ASSERT_EQ(dialog.StoreIntoItem(), u"");
  EXPECT_EQ(image.name, u"Logo");
  EXPECT_TRUE(image.sendTapUnder);
  EXPECT_EQ(image.loadSource, u"\\none.bmp");
  EXPECT_EQ(image.interval, 9);
  EXPECT_EQ(image.script, (Script{{5, u"tap"}}));
  // The item gets its rectangle from the box, 30 wide, which shows that StoreIntoItem also loads
  // and resizes the image and does not just copy fields.
  EXPECT_EQ(image.rect.right - image.rect.left, 30);
}

}  // namespace
