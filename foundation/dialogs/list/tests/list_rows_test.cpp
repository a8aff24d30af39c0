/*
 * Checks adding, grouping, sorting and choice selection through LDialog's public methods, without
 * showing a dialog. RowsDialog opens up the protected Rows() so that tests can look at order,
 * labels and kinds directly. Each test builds its own dialog, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "foundation/dialogs/list/list_dialog.h"

namespace {

// The row operations work on the rows alone, before any window exists.
class RowsDialog : public LDialog {
 public:
  RowsDialog() : LDialog(u"Rows") {}
  using LDialog::Rows;
};

// The second call differs in label, kind and header, yet the first row keeps its label, kind and
// text.
TEST(ListRowsTest, AddingAnExistingIdChangesNothing) {
  RowsDialog dialog;
  dialog.AddRow(100, u"First", kRowText);
  dialog.SetText(100, u"kept");
  dialog.AddRow(100, u"Second", kRowCheck, u"Header");
  // Stops the test on a wrong count, since the next lines read row 0.
  ASSERT_EQ(dialog.Rows().size(), 1u);
  EXPECT_EQ(dialog.Rows()[0]->label, u"First");
  EXPECT_EQ(dialog.Rows()[0]->kind, kRowText);
  EXPECT_EQ(dialog.GetText(100), u"kept");
}

TEST(ListRowsTest, RadioGroupsRunFromHeaderToHeader) {
  RowsDialog dialog;
  dialog.AddRow(1, u"A", kRowRadio, u"Colours");
  dialog.AddRow(2, u"B", kRowRadio);
  dialog.AddRow(3, u"C", kRowRadio);
  dialog.AddRow(4, u"D", kRowRadio, u"Size");
  dialog.AddRow(5, u"E", kRowRadio);
  dialog.AddRow(6, u"F", kRowRadio);
  dialog.SetCheck(2, true);
  dialog.SetCheck(4, true);
  // Checking 5 clears 4, which shares the group "Size" (rows 4 to 6), and leaves 2 in "Colours"
  // alone.
  dialog.SetCheck(5, true);
  EXPECT_FALSE(dialog.GetCheck(4));
  EXPECT_FALSE(dialog.GetCheck(6));
  EXPECT_TRUE(dialog.GetCheck(2));
  EXPECT_EQ(dialog.GetCheckedRadio(u"Colours"), 2);
  EXPECT_EQ(dialog.GetCheckedRadio(u"Size"), 5);
  EXPECT_EQ(dialog.GetCheckedRadio(u"size"), 0);  // names compare exactly
  // Code can switch a radio off without choosing another, which leaves the group with none checked
  // and the answer 0.
  dialog.SetCheck(5, false);
  EXPECT_EQ(dialog.GetCheckedRadio(u"Size"), 0);
  EXPECT_EQ(dialog.GetCheckedRadio(u"Colours"), 2);
}

TEST(ListRowsTest, RowsBeforeTheFirstHeaderFormTheUnnamedGroup) {
  RowsDialog dialog;
  dialog.AddRow(10, u"x", kRowRadio);
  dialog.AddRow(11, u"y", kRowCheck);
  dialog.AddRow(12, u"z", kRowRadio);
  dialog.AddRow(13, u"w", kRowRadio, u"Other");
  dialog.SetCheck(13, true);
  dialog.SetCheck(10, true);
  dialog.SetCheck(11, true);
  // Rows 10 to 12 come before any header and form the group "". Checking 12 clears 10, while 13
  // lies behind the header "Other" and stays checked.
  dialog.SetCheck(12, true);
  EXPECT_FALSE(dialog.GetCheck(10));
  EXPECT_TRUE(dialog.GetCheck(11));  // a check box is no member of a radio group
  EXPECT_EQ(dialog.GetCheckedRadio(u""), 12);
  EXPECT_EQ(dialog.GetCheckedRadio(u"Other"), 13);
}

TEST(ListRowsTest, SortRowsIgnoresCase) {
  for (const bool ascending : {true, false}) {
    RowsDialog dialog;
    dialog.AddRow(1, u"beta", kRowButton);
    dialog.AddRow(2, u"Alpha", kRowButton);
    dialog.AddRow(3, u"gamma", kRowButton);
    dialog.SortRows(ascending);
    std::vector<std::u16string> labels;
    for (const auto& row : dialog.Rows()) labels.push_back(row->label);
    const std::vector<std::u16string> up{u"Alpha", u"beta", u"gamma"};
    const std::vector<std::u16string> down{u"gamma", u"beta", u"Alpha"};
    EXPECT_EQ(labels, ascending ? up : down);
  }
}

// Sorting b 10, A 20, B 30, a 40 gives A 20, a 40, b 10, B 30, as texts that differ only in case
// keep their order. The selection is a plain index: it stays 1 but now means a, so the value goes
// from 20 to 40.
TEST(ListRowsTest, SortOptionsIsStableAndKeepsTheIndexNumber) {
  RowsDialog dialog;
  dialog.AddRow(1, u"Pick", kRowChoice);
  dialog.AddOption(1, u"b", 10);
  dialog.AddOption(1, u"A", 20);
  dialog.AddOption(1, u"B", 30);
  dialog.AddOption(1, u"a", 40);
  dialog.SetChoiceIndex(1, 1);
  dialog.SortOptions(1, true);
  EXPECT_EQ(dialog.GetChoiceIndex(1), 1);
  const char16_t* expected[] = {u"A", u"a", u"b", u"B"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.GetOptionText(1, i), expected[i]) << i;
  EXPECT_EQ(dialog.GetChoiceValue(1), 40);
}

TEST(ListRowsTest, ChoiceWithoutValidSelectionAnswersNothing) {
  RowsDialog dialog;
  dialog.AddRow(1, u"Pick", kRowChoice);
  // A new choice row starts at -1, not at its first option.
  EXPECT_EQ(dialog.GetChoiceIndex(1), -1);
  EXPECT_EQ(dialog.GetChoiceValue(1), 0);
  dialog.AddOption(1, u"one", 7);
  dialog.AddOption(1, u"two", 8);
  // With two options the valid indexes are 0 and 1, so 2 tests the first one past the end.
  for (const int index : {-1, 2, 1000, -1000}) {
    dialog.SetChoiceIndex(1, index);
    EXPECT_EQ(dialog.GetChoiceValue(1), 0) << index;
    EXPECT_EQ(dialog.GetOptionText(1, index), u"") << index;
  }
  dialog.SelectChoiceValue(1, 8);
  EXPECT_EQ(dialog.GetChoiceIndex(1), 1);
  // No option has the value 99, so the earlier selection stays.
  dialog.SelectChoiceValue(1, 99);
  EXPECT_EQ(dialog.GetChoiceIndex(1), 1);
  dialog.SelectChoiceText(1, u"one");
  EXPECT_EQ(dialog.GetChoiceValue(1), 7);
  dialog.SelectChoiceText(1, u"ONE");
  EXPECT_EQ(dialog.GetChoiceIndex(1), 0);
}

TEST(ListRowsTest, UnknownIdsAndOtherKindsAnswerEmpty) {
  RowsDialog dialog;
  dialog.AddRow(1, u"Check", kRowCheck);
  dialog.AddRow(2, u"Note", kRowNote);
  dialog.AddRow(3, u"Path", kRowPath);
  dialog.SetText(1, u"ignored");
  dialog.SetCheck(2, true);
  // Row 1 is a check box, so the option has nowhere to go and is dropped.
  dialog.AddOption(1, u"x", 1);
  dialog.SetText(3, u"\\Windows\\x.png");
  EXPECT_EQ(dialog.GetText(1), u"");
  EXPECT_FALSE(dialog.GetCheck(2));
  // A row of another kind answers 0, unlike a choice row without a selection, which answers -1.
  EXPECT_EQ(dialog.GetChoiceIndex(1), 0);
  EXPECT_EQ(dialog.GetText(3), u"\\Windows\\x.png");
  EXPECT_EQ(dialog.GetText(99), u"");
  EXPECT_FALSE(dialog.HasRow(99));
  // Removing the middle row must leave its neighbours findable by id.
  dialog.RemoveRow(2);
  EXPECT_FALSE(dialog.HasRow(2));
  EXPECT_TRUE(dialog.HasRow(3));
}

}  // namespace
