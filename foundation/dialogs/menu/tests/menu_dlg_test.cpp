/*
 * Checks how lists are built and owned, then drives real menu dialogs with posted or sent window
 * messages and compares the command id that comes back. The list helper gives entry i the command
 * id i, so an expected result is the picked row's index plus one. Row positions are computed from
 * the dialog's own row height, which keeps the scripts independent of the screen's resolution.
 */
#include "foundation/dialogs/menu/menu_dlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/testing/scripted_dialog.h"
#include "kernel/device/device_settings.h"

namespace {

using foundation::dialogs::testing::Abandoned;
using foundation::dialogs::testing::PostKey;
using foundation::dialogs::testing::PostTap;
using foundation::dialogs::testing::RunScripted;

// Frees through the public function, so the tests go through the same path as a caller of the list
// functions.
struct ListDeleter {
  void operator()(MenuList* list) const { DestroyMenuList(list); }
};
using List = std::unique_ptr<MenuList, ListDeleter>;

// Entries "Entry 1" .. "Entry n" with command ids 1 .. n.
List Numbered(int count) {
  List list(CreateMenuList());
  for (int i = 1; i <= count; ++i) {
    // Only the last digit is used, so entry 10 is named "Entry 0" and names repeat in long lists.
    // The command ids stay distinct.
    const std::u16string text = u"Entry " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    AppendMenuEntry(list.get(), 0, static_cast<UINT_PTR>(i), text.c_str());
  }
  return list;
}

// The client point in the middle of row `row` counted from the top of the dialog.
POINT RowPoint(const Menu::MenuDlg& dialog, int row) {
  // With 90-pixel rows, row 2 gives y = 2 * 90 + 45 = 225. The row counts from the top of the
  // window, so it equals the entry's index only while nothing is scrolled.
  return POINT{60, row * dialog.RowHeight() + dialog.RowHeight() / 2};
}

TEST(MenuListTest, AppendMakesCommandsSeparatorsAndOwnedSubmenus) {
  List list(CreateMenuList());
  ASSERT_TRUE(list);
  // A raw pointer, because the append below hands it to the entry. Wrapping it in List would free
  // it twice.
  MenuList* sub = CreateMenuList();
  AppendMenuEntry(sub, 0, 7, u"Inner");
  AppendMenuEntry(list.get(), 0, 5, u"Open");
  // The 9 must not turn up as a command id, and the null text must become an empty string.
  AppendMenuEntry(list.get(), kMenuEntrySeparator, 9, nullptr);
  AppendMenuEntry(list.get(), kMenuEntrySubmenu, reinterpret_cast<UINT_PTR>(sub), u"More");
  AppendMenuEntry(list.get(), kMenuEntrySeparator | kMenuEntrySubmenu, 0, u"Both");
  AppendMenuEntry(nullptr, 0, 1, u"Nowhere");

  const auto& entries = list->entries;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0]->commandId, 5);
  EXPECT_EQ(entries[0]->text, u"Open");
  EXPECT_TRUE(entries[1]->separator);
  EXPECT_EQ(entries[1]->commandId, 0);
  EXPECT_EQ(entries[1]->text, u"");
  EXPECT_EQ(entries[2]->submenu.get(), sub);  // freed with the list (the sanitizer checks)
  EXPECT_EQ(entries[2]->commandId, 0);
  EXPECT_TRUE(entries[3]->separator);  // the separator flag wins
  EXPECT_FALSE(entries[3]->submenu);
  EXPECT_EQ(RunMenuList(nullptr, nullptr), 0);
  DestroyMenuList(nullptr);
}

// One scripted run: the script gets the window and the dialog, and `result` is the command id
// expected at the end, 0 for no pick.
struct PickCase {
  const char* name;
  int entries;
  std::function<void(HWND, const Menu::MenuDlg&)> script;
  int result;
};

TEST(MenuDlgTest, TapsAndKeysPickAnEntryOrNothing) {
  const PickCase cases[] = {
      {"tap on an entry picks it", 5, [](HWND w, const Menu::MenuDlg& d) { PostTap(w, RowPoint(d, 2)); }, 3},
      {"down and up on different entries pick nothing", 5,
       [](HWND w, const Menu::MenuDlg& d) {
         // Row 1 gets the highlight and the stylus lifts on row 3, so no IDOK is posted. The
         // cancel command is what ends the dialog.
         PostMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, RowPoint(d, 1).y));
         PostMessage(w, WM_LBUTTONUP, 0, MAKELPARAM(60, RowPoint(d, 3).y));
         PostMessage(w, WM_COMMAND, foundation::dialogs::kCancelCommand, 0);
       },
       0},
      {"down twice and Enter picks the second", 5,
       [](HWND w, const Menu::MenuDlg&) {
         PostKey(w, VK_DOWN);
         PostKey(w, VK_DOWN);
         PostKey(w, VK_RETURN);
       },
       2},
      {"up from nothing picks the last", 5,
       [](HWND w, const Menu::MenuDlg&) {
         PostKey(w, VK_UP);
         PostKey(w, VK_RETURN);
       },
       5},
      {"down past the last removes the highlight", 2,
       [](HWND w, const Menu::MenuDlg&) {
         // Up from nothing highlights index 1, the last of two, and Down then moves to -1. Enter
         // closes the dialog with the result still 0.
         PostKey(w, VK_UP);
         PostKey(w, VK_DOWN);
         PostKey(w, VK_RETURN);
       },
       0},
      {"up from the first removes the highlight", 3,
       [](HWND w, const Menu::MenuDlg&) {
         PostKey(w, VK_DOWN);
         PostKey(w, VK_UP);
         PostKey(w, VK_RETURN);
       },
       0},
      {"Cancel after a highlight returns nothing", 3,
       [](HWND w, const Menu::MenuDlg&) {
         PostKey(w, VK_DOWN);
         PostMessage(w, WM_COMMAND, foundation::dialogs::kCancelCommand, 0);
       },
       0},
      {"an empty menu ends with Enter and nothing", 0,
       [](HWND w, const Menu::MenuDlg&) {
         // With no entries the key handler returns at once, so there is no index to go wrong.
         PostKey(w, VK_DOWN);
         PostKey(w, VK_RETURN);
       },
       0},
      {"a tap below the last entry picks nothing", 2,
       [](HWND w, const Menu::MenuDlg& d) {
         // Row 4 is past the two entries, so the tap highlights nothing and does not close the
         // dialog. Enter is needed to end it.
         PostTap(w, RowPoint(d, 4));
         PostKey(w, VK_RETURN);
       },
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const List list = Numbered(c.entries);
    // A new dialog for each case, since the result and the highlight are kept in the object.
    Menu::MenuDlg dialog(list.get());
    RunScripted([&] { dialog.DoModal(nullptr); }, [&](HWND w) { c.script(w, dialog); });
    EXPECT_FALSE(Abandoned());
    EXPECT_EQ(dialog.Result(), c.result);
  }
}

TEST(MenuDlgTest, LongMenuScrollsAndKeepsTheHighlightedIndex) {
  const List list = Numbered(30);
  Menu::MenuDlg dialog(list.get());
  // Starting at -1, which is not a valid first row, shows up a script that never ran.
  int afterLine = -1;
  int highlightAfterLine = -1;
  int afterUp = -1;
  SCROLLINFO info{};
  RunScripted([&] { dialog.DoModal(nullptr); },
              [&](HWND w) {
                info.cbSize = sizeof info;
                info.fMask = SIF_ALL;
                GetScrollInfo(w, SB_VERT, &info);
                // Sent rather than posted, so each message is fully handled before the next line
                // reads the dialog's state.
                SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, RowPoint(dialog, 1).y));
                SendMessage(w, WM_VSCROLL, SB_LINEDOWN, 0);
                afterLine = dialog.FirstVisible();
                highlightAfterLine = dialog.Highlighted();
                // This clears the highlight, which the next step needs: Up from index 1 would only
                // move to index 0.
                SendMessage(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 5000));  // below the rows: none
                SendMessage(w, WM_KEYUP, VK_UP, 0);  // from nothing: the last entry, scrolled to the bottom
                afterUp = dialog.FirstVisible();
                PostMessage(w, WM_COMMAND, IDOK, 0);
              });
  EXPECT_FALSE(Abandoned());
  EXPECT_EQ(info.nMax, 30);
  // The list must be longer than a page, or the scrolling steps would prove nothing.
  EXPECT_GT(info.nMax + 1, static_cast<int>(info.nPage));
  EXPECT_EQ(afterLine, 1);
  // Scrolling moves the rows but not the highlight, which is an index into the list and not a
  // place on screen.
  EXPECT_EQ(highlightAfterLine, 1);
  // The last scroll position is nMax - nPage + 1: with a page of 11 that is 20.
  EXPECT_EQ(afterUp, 30 - static_cast<int>(info.nPage) + 1);
  // The highlight is on index 29, whose command id is 30.
  EXPECT_EQ(dialog.Result(), 30);
}

TEST(MenuDlgTest, RowsAre45PixelsAtNinetySixDpi) {
  for (const auto& [dpi, row] : {std::pair{"96", 45}, std::pair{"192", 90}}) {
    // Set before the dialog is made, because the row height is worked out in the constructor.
    // Twice the dpi must give twice the height, 45 and 90.
    ce::SetDeviceSetting("screen.dpi", dpi);
    const List list = Numbered(1);
    const Menu::MenuDlg dialog(list.get());
    EXPECT_EQ(dialog.RowHeight(), row) << dpi;
  }
  // Leaves the setting at 192 for tests that run later in the same process.
  ce::SetDeviceSetting("screen.dpi", "192");
}

}  // namespace
