/*
 * Tests the slider's entry in the type table and its properties dialog. Most checks call the
 * dialog's methods directly, without a window: a local Slider is set as the dialog's item,
 * FillFromItem loads the rows, and the test changes rows and stores them. The last test runs the
 * real modal loop with scripted commands, to cover OnOK and its message box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/serial/tests/device_files.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "foundation/images/imaging_factory.h"
#include "items/image/tests/bitmap_file.h"
#include "items/image/tests/window_texts.h"
#include "items/item_types.h"
#include "items/slider/slider.h"
#include "items/slider/slider_dlg.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;

TEST(SliderTypeTest, FactoryMakesTheSliderAndItsDialogForTypeSixteen) {
  // Create and CreateDialog look the type up in the shared table, so it has to be registered
  // first.
  RegisterLauncherItemTypes(ItemTypes());
  EXPECT_NE(dynamic_cast<Slider*>(ItemTypes().Create(kSlider).get()), nullptr);
  EXPECT_NE(dynamic_cast<SliderDlg*>(ItemTypes().CreateDialog(kSlider).get()), nullptr);
  EXPECT_EQ(ItemTypes().Traits(kSlider).capture, StrokeCapture::kAtPressAndAnyMove);
}

TEST(SliderDlgTest, BorderRowsAreRelabelledByTheDirectionAndOpenWithLeftAndRight) {
  Slider slider;
  // The slider goes down, yet the first check expects Left and Right: filling the rows does not
  // relabel them, only LabelBorders does.
  slider.direction = kSlideDown;
  SliderDlg dialog;
  dialog.item = &slider;
  dialog.FillFromItem();
  const auto labels = [&dialog] {
    std::vector<std::u16string> out;
    for (const auto& row : dialog.Rows())
      if (row->id == kSliderNearBorder || row->id == kSliderFarBorder) out.push_back(row->label);
    return out;
  };
  EXPECT_EQ(labels(), (std::vector<std::u16string>{u"Left Border", u"Right Border"}));
  dialog.SetChoiceIndex(kSliderDirection, kSlideUp);
  dialog.LabelBorders();
  EXPECT_EQ(labels(), (std::vector<std::u16string>{u"Top Border", u"Bottom Border"}));
  dialog.SetChoiceIndex(kSliderDirection, kSlideLeft);
  dialog.LabelBorders();
  EXPECT_EQ(labels(), (std::vector<std::u16string>{u"Left Border", u"Right Border"}));
}

struct StoreCase {
  std::u16string track;
  std::u16string knob;
  std::u16string message;
};

TEST(SliderDlgTest, OkNeedsBothPicturesAndThenTakesEveryRow) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  // The accepted case reaches Layout, which loads the bitmaps and needs the imaging factory.
  ASSERT_TRUE(AcquireImagingFactory());
  PutFile(u"\\img\\t.bmp", SolidBitmapFile(100, 20, RGB(0, 0, 255)));
  PutFile(u"\\img\\k.bmp", SolidBitmapFile(20, 20, RGB(255, 0, 0)));
  const std::vector<StoreCase> cases = {
      {u"", u"\\img\\k.bmp", u"You must specify a valid background image"},
      {u"\\img\\none.bmp", u"\\img\\k.bmp", u"You must specify a valid background image"},
      {u"\\img\\t.bmp", u"", u"You must specify a valid slider image"},
      {u"\\img\\t.bmp", u"\\img\\gone.bmp", u"You must specify a valid slider image"},
      {u"\\img\\t.bmp", u"\\img\\k.bmp", u""},
  };
  // Each of the first four cases breaks one check, with an empty path or a path to no file. The
  // slider is new each time, so nothing carries over from the case before.
  for (const StoreCase& c : cases) {
    Slider slider;
    SliderDlg dialog;
    dialog.item = &slider;
    dialog.FillFromItem();
    dialog.SetText(kSliderTrack, c.track);
    dialog.SetText(kSliderKnob, c.knob);
    dialog.SetChoiceIndex(kSliderDirection, kSlideLeft);
    dialog.SetText(kSliderNearBorder, u"3");
    dialog.SetText(kSliderFarBorder, u"99999999");
    EXPECT_EQ(dialog.StoreIntoItem(), c.message);
    if (!c.message.empty()) {
      // The last two refused cases have a valid track, so an empty trackPath here proves that
      // nothing is stored before the knob passes too.
      EXPECT_EQ(slider.trackPath, u"");
      continue;
    }
    EXPECT_EQ(slider.direction, kSlideLeft);
    EXPECT_EQ(slider.nearBorder, 3);
    // 99999999 is over the coordinate limit and is clamped to 16384, while 3 goes through
    // unchanged.
    EXPECT_EQ(slider.farBorder, 16384);
    // The width of t.bmp, which shows that storing also laid the slider out again.
    EXPECT_EQ(slider.rect.right - slider.rect.left, 100);
  }
  ReleaseImagingFactory();
}

TEST(SliderDlgTest, DoneWithoutPicturesSaysSoAndCancelChangesNothing) {
  Slider slider;
  slider.trackPath = u"\\old.bmp";
  SliderDlg dialog;
  dialog.item = &slider;
  std::u16string caption;
  std::u16string message;
  bool ok = true;
  // Done fails because no file exists at the old path, the answered box records its texts, and
  // Cancel then ends the dialog that stayed open. Since ok starts as true, the false must come
  // from DoModal.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand), AnswerBox(caption, message), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(caption, u"Error");
  EXPECT_EQ(message, u"You must specify a valid background image");
  EXPECT_EQ(slider.trackPath, u"\\old.bmp");
}

}  // namespace
