/*
 * Runs the shortcut dialog modally through scripted steps, to check that OK is refused with a
 * message while a phone number shortcut has no number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/image/tests/window_texts.h"
#include "items/shortcut/shortcut.h"
#include "items/shortcut/shortcut_dlg.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::RunSteps;

TEST(ShortcutDlgRunTest, DoneOnAPhoneNumberWithoutANumberSaysSoAndStaysOpen) {
  Shortcut shortcut;
  shortcut.phoneNumber = true;
  ShortcutDlg dialog;
  dialog.item = &shortcut;
  std::u16string caption;
  std::u16string message;
  bool ok = true;
  // The cancel step is reached only if the refused OK left the dialog open. As ok starts true, the
  // false checked below must come from DoModal.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {Command(kDoneCommand), AnswerBox(caption, message), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(caption, u"Error");
  EXPECT_EQ(message, u"You must specify a phone number to dial");
}

}  // namespace
