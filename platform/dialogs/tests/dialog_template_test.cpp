/*
 * These tests parse dialog templates, from the test program's own resources or built in memory,
 * and check the fields that come out. The parser is given good templates, truncated ones and one
 * in the extended format, and must return an empty optional for the last two kinds. The final test
 * leaves parsing and checks how dialog units become pixels.
 */
#include <gtest/gtest.h>

#include "dialogs/dialog_template.h"
#include "dialogs/dialog_units.h"
#include "dialogs/template_writer.h"
#include "resources/module_resources.h"
#include "test_ids.h"
#include "windows.h"

namespace {

using ce::dialogs::ParseDialogTemplate;

// Looks the form up in the running program, which is what the null module handle stands for. The
// span only views the bytes, so a test that needs to alter or shorten them makes a copy.
std::span<const std::uint8_t> FormBytes() {
  return ce::resources::FindResourceBytes(nullptr, MAKEINTRESOURCE(IDD_FORM), RT_DIALOG);
}

TEST(DialogTemplateTest, ReadsTheHeaderAndItemsWindresWrites) {
  const auto dialog = ParseDialogTemplate(FormBytes());
  ASSERT_TRUE(dialog.has_value());
  // The mask keeps just the three named bits, so further style bits in the resource do not fail
  // the test.
  EXPECT_EQ(dialog->style & (DS_SETFONT | WS_POPUP | WS_VISIBLE), DS_SETFONT | WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(dialog->units.right, 160);
  EXPECT_EQ(dialog->units.bottom, 150);
  EXPECT_TRUE(dialog->menu.empty());
  EXPECT_TRUE(dialog->cls.empty());
  EXPECT_EQ(dialog->title, u"Form");
  EXPECT_EQ(dialog->point_size, 8);
  EXPECT_EQ(dialog->face, u"Tahoma");
  // Stops the test here on a wrong count, because the loop and the checks after it index up to
  // item 9.
  ASSERT_EQ(dialog->items.size(), 10u);

  struct Expected {
    WORD id;
    const char16_t* cls;
    const char16_t* title;
    // Edges, not a position and size: the label's {4, 6, 34, 16} is an item at (4, 6) that is 30
    // wide and 10 high.
    RECT units;
  };
  const Expected expected[] = {
      {IDC_LABEL, u"STATIC", u"Name:", {4, 6, 34, 16}},
      {IDC_NAME, u"EDIT", u"", {36, 4, 156, 18}},
      {IDC_NOTES, u"EDIT", u"", {4, 22, 156, 52}},
      {IDC_AGREE, u"BUTTON", u"I agree", {4, 56, 84, 68}},
      {IDC_SMALL, u"BUTTON", u"Small", {4, 72, 64, 84}},
      {IDC_LARGE, u"BUTTON", u"Large", {70, 72, 130, 84}},
      {IDC_NESTED, u"BUTTON", u"Nested", {4, 90, 54, 104}},
      {IDC_ASK, u"BUTTON", u"Ask", {60, 90, 110, 104}},
      {IDOK, u"BUTTON", u"OK", {4, 130, 54, 144}},
      {IDCANCEL, u"BUTTON", u"Cancel", {60, 130, 110, 144}},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const auto& item = dialog->items[i];
    EXPECT_EQ(item.id, expected[i].id);
    // The class must have been stored as a number before its ordinal is turned into a name for the
    // comparison.
    ASSERT_TRUE(item.cls.IsOrdinal());
    EXPECT_EQ(std::u16string(ce::dialogs::TemplateClassName(item.cls.ordinal)), expected[i].cls);
    EXPECT_EQ(item.title.name, expected[i].title);
    EXPECT_EQ(item.units.left, expected[i].units.left);
    EXPECT_EQ(item.units.top, expected[i].units.top);
    EXPECT_EQ(item.units.right, expected[i].units.right);
    EXPECT_EQ(item.units.bottom, expected[i].units.bottom);
  }
  // Button kinds are values in the low style bits rather than separate flags, so they are compared
  // through BS_TYPEMASK. Items 3, 4 and 8 are the check box, the first radio choice and OK.
  EXPECT_EQ(dialog->items[3].style & BS_TYPEMASK, BS_AUTOCHECKBOX);
  EXPECT_TRUE(dialog->items[4].style & WS_GROUP);
  EXPECT_EQ(dialog->items[8].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST(DialogTemplateTest, ClassNamesAndTitleOrdinalsAreKept) {
  const auto inner = ParseDialogTemplate(ce::resources::FindResourceBytes(nullptr, MAKEINTRESOURCE(IDD_INNER), RT_DIALOG));
  ASSERT_TRUE(inner.has_value());
  ASSERT_EQ(inner->items.size(), 1u);
  // CONTROL with a quoted class stores the class as a string.
  EXPECT_FALSE(inner->items[0].cls.IsOrdinal());
  EXPECT_EQ(inner->items[0].cls.name, u"BUTTON");

  ce::dialogs::TemplateWriter writer(WS_POPUP, {0, 0, 50, 50}, u"T");
  writer.AddItem(0x82, SS_ICON, {1, 2, 21, 22}, 7, u"");
  // The writer's template is reread as plain bytes, so writer and parser must agree on the layout.
  // The span points into the writer, which has to stay alive while it is parsed.
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(writer.get()), writer.size_in_bytes());
  const auto written = ParseDialogTemplate(bytes);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->point_size, 0);  // no DS_SETFONT: no font fields
  ASSERT_EQ(written->items.size(), 1u);
  EXPECT_EQ(written->items[0].cls.ordinal, 0x82);
  EXPECT_EQ(written->items[0].style & SS_TYPEMASK, SS_ICON);
}

TEST(DialogTemplateTest, EveryTruncatedTemplateIsRefused) {
  const auto bytes = FormBytes();
  ASSERT_FALSE(bytes.empty());
  // The last item ends with its creation-data count; anything shorter must fail, not read on.
  for (std::size_t length = 0; length + 1 < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    // The prefix gets a vector of exactly its own length, so a parser that read on would leave the
    // allocation instead of finding the rest of the form.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(ParseDialogTemplate(cut).has_value());
  }
}

TEST(DialogTemplateTest, ExtendedTemplatesAreNotTakenForStandardOnes) {
  // An extended template starts with version 1 and the signature 0xFFFF, where a standard one has
  // its style. Read as standard, these bytes would pass for a style and a run of zero fields.
  const std::uint8_t extended[] = {1, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(ParseDialogTemplate(extended).has_value());
}

TEST(DialogUnitsTest, UnitsFollowTheFontsAverageWidthAndHeight) {
  const ce::dialogs::BaseUnits base{7, 16};
  // Horizontal units are quarters of the average character width and vertical ones eighths of the
  // height, so the bottom edge is 14 * 16 / 8 = 28.
  const RECT pixels = ce::dialogs::UnitsToPixels(base, {4, 8, 10, 14});
  EXPECT_EQ(pixels.left, 7);    // 4 * 7 / 4
  EXPECT_EQ(pixels.top, 16);    // 8 * 16 / 8
  EXPECT_EQ(pixels.right, 18);  // 10 * 7 / 4 = 17.5, rounded
  EXPECT_EQ(pixels.bottom, 28);

  // Tahoma 8 pt at the device's 192 DPI is about twice the 96 DPI units (6 x 13).
  const LONG units = GetDialogBaseUnits();
  // Doubling 6 x 13 gives 12 x 26. The ranges leave some room around that for differences in font
  // rendering.
  EXPECT_GE(LOWORD(units), 10);
  EXPECT_LE(LOWORD(units), 16);
  EXPECT_GE(HIWORD(units), 22);
  EXPECT_LE(HIWORD(units), 32);
}

}  // namespace
