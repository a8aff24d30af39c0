// List and tree views made by the dialog manager from a resource script, as the system's
// pickers make them: the owner-drawn file list measured by its dialog, and the folder tree.
#include "view_test_host.h"

namespace ce::controls::testing {
namespace {

// The dialog answers with this height and the test expects it back from the list's rows.
constexpr int kRowHeight = 34;

// Both dialogs share this procedure. Controls are created before WM_INITDIALOG arrives, so the
// measuring answer must not depend on anything set up there.
INT_PTR CALLBACK PickerProc(HWND, UINT msg, WPARAM, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->itemHeight = kRowHeight;
      return TRUE;
    default: return FALSE;
  }
}

TEST(DialogViews, AScriptedDialogMakesAnOwnerDrawnListItsDialogMeasures) {
  // The dialog is modeless, so the call returns at once and the test has to destroy the window
  // itself.
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(186), nullptr, &PickerProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND list = GetDlgItem(dialog, 1108);
  ASSERT_NE(list, nullptr);
  char16_t name[32] = {};
  GetClassName(list, name, 32);
  EXPECT_EQ(std::u16string_view(name), WC_LISTVIEW);
  const DWORD style = static_cast<DWORD>(GetWindowLong(list, GWL_STYLE));
  // The mask keeps the view type and two flags, so other style bits from the script do not matter.
  EXPECT_EQ(style & (LVS_TYPEMASK | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER), LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER);
  LVITEM item{LVIF_TEXT, 0, 0, 0, 0, const_cast<LPWSTR>(u"\\Windows"), 0, 0, 0, 0};
  ASSERT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 0);
  // The same record is used again with a new index, and the message returns the index where the
  // item went in.
  item.iItem = 1;
  ASSERT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 1);
  // LVM_GETITEMRECT reads the wanted part from the left field, then overwrites the rectangle.
  RECT first{LVIR_BOUNDS, 0, 0, 0};
  RECT second{LVIR_BOUNDS, 0, 0, 0};
  ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
  ASSERT_TRUE(SendMessage(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  EXPECT_GT(first.top, 0);  // inside the frame
  // The second row proves that the height holds beyond the first, and the next check that no gap
  // lies between them.
  EXPECT_EQ(second.bottom - second.top, kRowHeight);
  EXPECT_EQ(second.top, first.bottom);
  DestroyWindow(dialog);
  Pump();
}

TEST(DialogViews, AScriptedDialogMakesATreeView) {
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(156), nullptr, &PickerProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND tree = GetDlgItem(dialog, 1007);
  ASSERT_NE(tree, nullptr);
  TVINSERTSTRUCT insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<LPWSTR>(u"My Device");
  // The message returns the new item's handle, so zero means the insertion failed.
  EXPECT_NE(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 1);
  DestroyWindow(dialog);
  Pump();
}

}  // namespace
}  // namespace ce::controls::testing
