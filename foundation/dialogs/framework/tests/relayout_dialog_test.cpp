/*
 * Checks the reading of template bytes and the moving of a live dialog's controls, both against
 * the program's own dialog resources. ReadTemplateItems gets copies of the bytes, whole, cut short
 * or altered; RelayoutDialog gets a modeless dialog made from template 300, whose controls are
 * then compared with the places of another template.
 */
#include "foundation/dialogs/framework/relayout_dialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <windows.h>

namespace {

using foundation::dialogs::ReadTemplateItems;

// Copies the resource, because its memory is read-only and a test overwrites the item count. A
// missing resource gives an empty vector.
std::vector<std::uint8_t> TemplateBytes(int id) {
  const HMODULE module = GetModuleHandle(nullptr);
  const HRSRC found = FindResource(module, MAKEINTRESOURCE(id), RT_DIALOG);
  if (!found) return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, found)));
  return {data, data + SizeofResource(module, found)};
}

// True for WM_INITDIALOG lets the system set the first focus; zero for the rest leaves them to the
// default handling.
INT_PTR CALLBACK Quiet(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

RECT ClientRectOf(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(RelayoutDialogTest, ReadsEveryItemOfATemplate) {
  const auto items = ReadTemplateItems(TemplateBytes(300));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ((*items)[0].id, 1001);
  EXPECT_EQ((*items)[0].classOrdinal, 0x81);  // edit
  EXPECT_EQ((*items)[1].id, 1002);
  EXPECT_EQ((*items)[1].units.left, 90);
  // The right edge is x + cx, not the width: 90 + 26 = 116.
  EXPECT_EQ((*items)[1].units.right, 116);
  EXPECT_EQ((*items)[2].classOrdinal, 0x83);  // list box
  EXPECT_EQ((*items)[2].units.bottom, 80);
  EXPECT_EQ((*items)[3].id, 1004);
}

TEST(RelayoutDialogTest, TemplateCutShortAnywhereIsRefused) {
  const auto bytes = TemplateBytes(300);
  ASSERT_FALSE(bytes.empty());
  // The last item's creation-data word is the template's end: any shorter template lacks a field.
  for (std::size_t size = 0; size + 1 < bytes.size(); ++size) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(size));
    EXPECT_FALSE(ReadTemplateItems(cut)) << size;
  }
}

TEST(RelayoutDialogTest, ItemCountLargerThanTheTemplateIsRefused) {
  auto bytes = TemplateBytes(300);
  ASSERT_GT(bytes.size(), 10u);
  // The count is a 16-bit field after the two 32-bit styles, so it starts at byte 8; both bytes at
  // 0xFF claim 65535 items.
  bytes[8] = 0xFF;  // the item count
  bytes[9] = 0xFF;
  EXPECT_FALSE(ReadTemplateItems(bytes));
}

TEST(RelayoutDialogTest, MovesTheControlsToTheOtherTemplatesPlaces) {
  const HWND dialog = CreateDialog(GetModuleHandle(nullptr), MAKEINTRESOURCE(300), nullptr, Quiet);
  ASSERT_NE(dialog, nullptr);
  const HWND list = GetDlgItem(dialog, 1003);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"a"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"b"));
  // Selects the second entry, which must still be selected after the move.
  SendMessage(list, LB_SETCURSEL, 1, 0);

  ASSERT_TRUE(RelayoutDialog(GetModuleHandle(nullptr), dialog, 301));
  const RECT expected[] = {{10, 6, 110, 18}, {120, 6, 150, 18}, {10, 24, 150, 64}, {10, 68, 70, 78}};
  const int ids[] = {1001, 1002, 1003, 1004};
  for (int i = 0; i < 4; ++i) {
    RECT pixels = expected[i];
    // Dialog units depend on the dialog's font, so the conversion needs the live window.
    MapDialogRect(dialog, &pixels);
    const RECT placed = ClientRectOf(dialog, ids[i]);
    EXPECT_EQ(placed.left, pixels.left) << ids[i];
    EXPECT_EQ(placed.top, pixels.top) << ids[i];
    EXPECT_EQ(placed.right, pixels.right) << ids[i];
    EXPECT_EQ(placed.bottom, pixels.bottom) << ids[i];
  }
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  DestroyWindow(dialog);
}

TEST(RelayoutDialogTest, MissingTemplateOrTwoUnnamedControlsAnswerFalse) {
  const HWND dialog = CreateDialog(GetModuleHandle(nullptr), MAKEINTRESOURCE(300), nullptr, Quiet);
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(RelayoutDialog(GetModuleHandle(nullptr), dialog, 399));
  const RECT before = ClientRectOf(dialog, 1001);
  EXPECT_FALSE(RelayoutDialog(GetModuleHandle(nullptr), dialog, 302));
  // The moves are made all the same.
  RECT moved{50, 4, 110, 16};
  MapDialogRect(dialog, &moved);
  // Shows that the two templates differ here; otherwise the next check could pass without a move.
  EXPECT_NE(ClientRectOf(dialog, 1001).left, before.left);
  EXPECT_EQ(ClientRectOf(dialog, 1001).left, moved.left);
  DestroyWindow(dialog);
}

}  // namespace
