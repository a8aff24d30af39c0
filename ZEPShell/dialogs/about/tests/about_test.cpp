/*
 * Runs the about box modally with one scripted step, which reads the version text and finds the
 * icon before posting Done; the checks follow once DoModal has returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/about/about.h"
#include "foundation/dialogs/testing/scripted_dialog.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::TextOf;

// The test program stands in for ZEPShell: the line comes from its own file's version resource.
TEST(AboutTest, ShowsTheIconAndTheVersionLineOfTheRunningProgramAndDoneCloses) {
  About about;
  std::u16string line;
  HANDLE icon = nullptr;
  RECT iconArea{};
  bool ok = false;
  RunSteps([&] { ok = about.DoModal(nullptr); },
           {[&](HWND dialog) {
              line = TextOf(GetDlgItem(dialog, kAboutVersionText));
              for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                // The child that answered with an icon was measured in the same pass, so stopping
                // here leaves iconArea at its size.
                if (icon) break;
                icon = reinterpret_cast<HANDLE>(SendMessage(child, STM_GETICON, 0, 0));
                GetClientRect(child, &iconArea);
              }
              PostMessage(dialog, WM_COMMAND, kAboutDoneCommand, 0);
            }});
  ASSERT_FALSE(Abandoned());
  EXPECT_TRUE(ok);
  // A third version part of 3 shows as the letter c.
  EXPECT_EQ(line, u"Version 2.5c Build 17 Beta");
  EXPECT_NE(icon, nullptr);
  // Room for the whole icon.
  EXPECT_GE(iconArea.right, GetSystemMetrics(SM_CXICON));
  EXPECT_GE(iconArea.bottom, GetSystemMetrics(SM_CYICON));
}

}  // namespace
