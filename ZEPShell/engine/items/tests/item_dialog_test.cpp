#include <gtest/gtest.h>

#include <memory>

#include "engine/items/item.h"
#include "engine/items/item_dlg.h"
#include "engine/items/item_factory.h"

namespace {

int g_destroyed = 0;

// A properties dialog as the widgets build theirs: rows in the constructor, read back after OK.
class NameDlg : public ItemLDialog {
 public:
  NameDlg() : ItemLDialog(u"Name") { AddRow(100, u"Name", kRowText); }
  ~NameDlg() override { ++g_destroyed; }
  int CurrentTemplateId() const { return CurrentTemplate(); }
};

std::unique_ptr<ItemDlg> MakeNameDlg() { return std::make_unique<NameDlg>(); }

TEST(ItemDialogTest, FactoryMakesTheDialogAndItGoesThroughItsInterface) {
  ItemFactory dialogs;
  ASSERT_TRUE(dialogs.Register({.id = 3, .createDialog = MakeNameDlg}));
  g_destroyed = 0;
  {
    std::unique_ptr<ItemDlg> dialog = dialogs.CreateDialog(3);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->item, nullptr);
    auto* names = dynamic_cast<NameDlg*>(dialog.get());
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->HasRow(100));
    // This test program carries no dialog templates: the run starts with the list template and
    // ends at once.
    EXPECT_FALSE(dialog->DoModal(nullptr));
    EXPECT_EQ(names->CurrentTemplateId(), 184);
  }
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(dialogs.CreateDialog(4), nullptr);
}

}  // namespace
