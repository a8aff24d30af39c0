#include <gtest/gtest.h>

#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/dialogs/testing/failing_shell.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::shellInitFails;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;

TEST(PickerShellTest, PickersTheShellCannotMakeEndAtOnce) {
  shellInitFails = true;
  CColorDlg color;
  color.color = RGB(9, 9, 9);
  CFontDlg font;
  bool colorPicked = true;
  bool fontPicked = true;
  RunSteps([&] { colorPicked = color.DoModal(nullptr); }, {}, 3000);
  const bool colorLingered = Abandoned();
  RunSteps([&] { fontPicked = font.DoModal(nullptr); }, {}, 3000);
  const bool fontLingered = Abandoned();
  shellInitFails = false;
  EXPECT_FALSE(colorPicked);
  EXPECT_FALSE(colorLingered);
  EXPECT_EQ(color.color, RGB(9, 9, 9));
  EXPECT_FALSE(fontPicked);
  EXPECT_FALSE(fontLingered);
}

}  // namespace
