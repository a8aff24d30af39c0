/*
 * Puts its own SHInitDialog in front of the platform's, then checks that both pickers close by
 * themselves and report failure when it returns FALSE. The flag is program-wide, so the test
 * clears it before checking anything.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <aygshell.h>

#include "foundation/dialogs/pickers/color_dlg.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

// The shell's dialog initialisation as this test program sees it: the real one unless a test
// makes it fail.
namespace {
bool g_shellFails = false;
}

extern "C" BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (g_shellFails) return FALSE;
  using Real = BOOL (*)(PSHINITDLGINFO);
  // RTLD_NEXT searches past this definition; finding this function again would recurse without
  // end.
  static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SHInitDialog"));
  return real(info);
}

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;

TEST(PickerShellTest, PickersTheShellCannotMakeEndAtOnce) {
  g_shellFails = true;
  CColorDlg color;
  color.color = RGB(9, 9, 9);
  CFontDlg font;
  bool colorPicked = true;
  bool fontPicked = true;
  // With no steps, only the picker or the 3000 ms timer ends the dialog.
  RunSteps([&] { colorPicked = color.DoModal(nullptr); }, {}, 3000);
  const bool colorLingered = Abandoned();
  RunSteps([&] { fontPicked = font.DoModal(nullptr); }, {}, 3000);
  const bool fontLingered = Abandoned();
  g_shellFails = false;
  EXPECT_FALSE(colorPicked);
  EXPECT_FALSE(colorLingered);
  EXPECT_EQ(color.color, RGB(9, 9, 9));
  EXPECT_FALSE(fontPicked);
  EXPECT_FALSE(fontLingered);
}

}  // namespace
