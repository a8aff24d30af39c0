/*
 * Runs the image dialogs in their real modal loops, with a list of steps that press commands, tap
 * rows and answer message boxes. The steps must match the windows in the order they open, and each
 * dialog left open by a refusal needs its own cancel at the end. Abandoned is checked first, since
 * the captured texts mean nothing if the run was cut short.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/image/tests/window_texts.h"
#include "items/image/image_obj.h"
#include "items/image/image_obj_dlg.h"
#include "items/image/image_obj_prop.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TapRow;

TEST(ImageDlgRunTest, DoneWithoutANameSaysSoAndStaysOpen) {
  ImageObj image;
  ImageObjDlg dialog;
  dialog.item = &image;
  std::u16string caption;
  std::u16string message;
  // Starts as true so that only a false result from DoModal can satisfy the check below.
  bool ok = true;
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand), AnswerBox(caption, message), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(caption, u"Error");
  EXPECT_EQ(message, u"You must specify a name for this object");
}

TEST(ImageDlgRunTest, ImageRowOpensThePictureSettingsWhoseDoneNeedsABox) {
  ImageObj image;
  // A box with the new image's width of 0 is what makes Done fail in the sub-dialog.
  image.fitsImage = false;
  ImageObjDlg dialog;
  dialog.item = &image;
  std::u16string title;
  std::u16string caption;
  std::u16string message;
  // Rows count from 0, so row 1 is the Image row. After the error box, one cancel closes the
  // picture settings and the second closes the main dialog.
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(1),
            [&](HWND picture) {
              title = WindowText(picture);
              // Posted, so this step returns before the dialog handles Done; a sent message would
              // not return until the error box had closed.
              PostMessage(picture, WM_COMMAND, kDoneCommand, 0);
            },
            AnswerBox(caption, message), Command(kCancelCommand), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(title, u"Image");
  EXPECT_EQ(message, u"You must specify a width greater than 0");
}

}  // namespace
