/*
 * These tests drive the text buffer of an edit control directly, without a window. Each sets a
 * text, places the selection or caret with Select, edits, and then checks the text, the caret or
 * the selection that results. Positions count UTF-16 units from zero.
 */
#include <gtest/gtest.h>

#include "controls/edit_buffer.h"

namespace {

using ce::controls::EditBuffer;

// There is one level of undo, and undoing is itself undoable. The first Undo brings back "world"
// and selects it again at 6 to 11; the second puts "there" back.
TEST(EditBufferTest, ReplaceSelectionIsUndoneAndRedone) {
  EditBuffer buffer;
  buffer.SetText(u"hello world");
  buffer.Select(6, 11);
  ASSERT_TRUE(buffer.ReplaceSelection(u"there", true));
  EXPECT_EQ(buffer.text(), u"hello there");
  EXPECT_EQ(buffer.caret(), 11u);
  ASSERT_TRUE(buffer.Undo());
  EXPECT_EQ(buffer.text(), u"hello world");
  EXPECT_EQ(buffer.sel_start(), 6u);
  EXPECT_EQ(buffer.sel_end(), 11u);
  ASSERT_TRUE(buffer.Undo());
  EXPECT_EQ(buffer.text(), u"hello there");
}

TEST(EditBufferTest, ReplacementWithoutUndoLeavesNothingToUndo) {
  EditBuffer buffer;
  buffer.SetText(u"abc");
  buffer.Select(3, 3);
  buffer.ReplaceSelection(u"d", false);
  EXPECT_FALSE(buffer.CanUndo());
  EXPECT_FALSE(buffer.Undo());
  EXPECT_EQ(buffer.text(), u"abcd");
}

TEST(EditBufferTest, TheLimitCutsTypedTextButNotSetText) {
  EditBuffer buffer;
  buffer.set_limit(5);
  buffer.SetText(u"1234567");
  EXPECT_EQ(buffer.text(), u"1234567");
  buffer.SetText(u"123");
  buffer.Select(3, 3);
  // With a limit of 5 and 3 characters present, only "45" of "4567" fits. A cut insertion still
  // succeeds, while one with no room at all returns false.
  EXPECT_TRUE(buffer.ReplaceSelection(u"4567", true));
  EXPECT_EQ(buffer.text(), u"12345");
  EXPECT_FALSE(buffer.ReplaceSelection(u"6", true));
  buffer.Select(0, 2);
  EXPECT_TRUE(buffer.ReplaceSelection(u"ab", true));  // a replaced selection frees its room
  EXPECT_EQ(buffer.text(), u"ab345");
}

TEST(EditBufferTest, DeletionTakesALineBreakWhole) {
  EditBuffer buffer;
  buffer.SetText(u"a\r\nb");
  // Position 3 lies between the line feed and "b", so one backward deletion has to remove two
  // characters.
  buffer.Select(3, 3);
  ASSERT_TRUE(buffer.DeleteBackward());
  EXPECT_EQ(buffer.text(), u"ab");
  buffer.SetText(u"a\r\nb");
  buffer.Select(1, 1);
  ASSERT_TRUE(buffer.DeleteForward());
  EXPECT_EQ(buffer.text(), u"ab");
  buffer.Select(0, 0);
  EXPECT_FALSE(buffer.DeleteBackward());
}

TEST(EditBufferTest, SelectClampsAndMinusOneGoesToTheEnd) {
  EditBuffer buffer;
  buffer.SetText(u"abc");
  buffer.Select(0, -1);
  EXPECT_EQ(buffer.sel_end(), 3u);
  buffer.Select(10, 20);
  EXPECT_EQ(buffer.sel_start(), 3u);
  // A start of -1 drops the selection and leaves the caret where the previous call put it, at 3.
  buffer.Select(-1, 0);
  EXPECT_FALSE(buffer.has_selection());
  EXPECT_EQ(buffer.caret(), 3u);
}

}  // namespace
