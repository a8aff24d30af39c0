/*
 * Runs the dock dialog's DoModal against a list of scripted steps that press commands, tap rows
 * and read what is on the screen. The steps follow the windows as they open, so a layout dialog or
 * a message box needs its own step, and a dialog still open needs a Cancel. What the steps gather
 * goes into locals, checked after RunSteps has returned and Abandoned() has been found false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/items/dock_visibility.h"
#include "engine/items/item_factory.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/dialogs/testing/list_steps.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "items/dock/dock.h"
#include "items/dock/dock_dlg.h"
#include "items/item_types.h"

namespace {

using foundation::dialogs::kCancelCommand;
using foundation::dialogs::kDoneCommand;
using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::Command;
using foundation::dialogs::testing::ListedRows;
using foundation::dialogs::testing::ReadBox;
using foundation::dialogs::testing::RunSteps;
using foundation::dialogs::testing::SeenBox;
using foundation::dialogs::testing::TapRow;
using foundation::dialogs::testing::TextOf;

// Counted from 0 in the list that the first test checks; a row put in before Layout would send the
// taps to the wrong one.
constexpr int kLayoutRow = 5;

class DockDlgRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThemeFolder(u"\\Themes\\Run\\");
    RegisterLauncherItemTypes(ItemTypes());
    // The remembered states are not part of the fixture, so what an earlier test left is dropped
    // here.
    dock_visibility::Clear();
    dock.owner = &page;
    dock.typeId = kDock;
    dock.name = u"Apps";
    dock.relativeChildren = true;
    dock.OnLoaded();
    // FillFromItem has no argument and reads through this pointer, so the item is set first.
    dialog.item = &dock;
    dialog.FillFromItem();
  }
  // Members are destroyed in reverse order: the dialog goes before the dock it points to, and the
  // dock before the page that owns it.
  Page page{u"\\Themes\\Run\\Page_Home"};
  Dock dock;
  DockDlg dialog;
};

TEST_F(DockDlgRunTest, RowsAreListedInTheirOrderUnderTheTitleDock) {
  std::u16string title;
  std::vector<std::u16string> labels;
  RunSteps([&] { dialog.DoModal(nullptr); },
           {[&](HWND w) {
              // Copied out while the window is open, since DoModal has closed it by the time they
              // are compared.
              title = TextOf(w);
              for (const LDialogRow* row : ListedRows(w)) labels.push_back(row->label);
            },
            Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(title, u"Dock");
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"Name", u"Align Dock", u"Hide the dock by default",
                                                 u"Hide after executing item", u"Style", u"Layout", u"Script (OnTap)"}));
}

TEST_F(DockDlgRunTest, ANameWithAColonIsRefusedAndTheDialogStaysOpen) {
  dialog.SetText(kDockName, u"a:b");
  std::vector<SeenBox> seen;
  // Starts true, so the check below shows that DoModal itself answered false.
  bool ok = true;
  // The last Cancel needs a dialog that is still open, which proves that Done was refused.
  RunSteps([&] { ok = dialog.DoModal(nullptr); }, {Command(kDoneCommand), ReadBox(seen), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"A dock name cannot have the following characters:\n, \\ / : * \" < > |"));
  EXPECT_EQ(dock.name, u"Apps");
}

// The style chosen in the dialog, not the dock's, picks the layout dialog; Cancel there and in the
// dock dialog leaves the dock as it was.
TEST_F(DockDlgRunTest, LayoutOpensTheDialogOfTheChosenStyleAndCancelChangesNothing) {
  // Index 1 is the colour style. It is set in the dialog alone, so the title "Color" cannot come
  // from the dock.
  dialog.SetChoiceIndex(kDockStyle, 1);
  std::u16string layoutTitle;
  std::vector<std::u16string> layoutLabels;
  bool ok = true;
  // The first Cancel closes the layout dialog, the second the dock dialog beneath it.
  RunSteps([&] { ok = dialog.DoModal(nullptr); },
           {TapRow(kLayoutRow),
            [&](HWND w) {
              layoutTitle = TextOf(w);
              for (const LDialogRow* row : ListedRows(w)) layoutLabels.push_back(row->label);
            },
            Command(kCancelCommand), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_FALSE(ok);
  EXPECT_EQ(layoutTitle, u"Color");
  EXPECT_EQ(layoutLabels, (std::vector<std::u16string>{u"Width", u"Height", u"Color", u"Opacity (in percentage)"}));
  EXPECT_FALSE(dock.colourStyle);
}

TEST_F(DockDlgRunTest, ImageLayoutRefusesAMissingImage) {
  std::vector<SeenBox> seen;
  std::u16string layoutTitle;
  // The fixture gives the dock no image, so Done is refused and the Image dialog stays; two
  // Cancels are then needed to get out of both.
  RunSteps([&] { dialog.DoModal(nullptr); },
           {TapRow(kLayoutRow), [&](HWND w) { layoutTitle = TextOf(w); }, Command(kDoneCommand), ReadBox(seen),
            Command(kCancelCommand), Command(kCancelCommand)});
  ASSERT_FALSE(Abandoned());
  EXPECT_EQ(layoutTitle, u"Image");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, u"Error");
  EXPECT_TRUE(seen[0].Says(u"You must specify a valid image"));
}

}  // namespace
