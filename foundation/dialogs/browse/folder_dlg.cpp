/*
 * Fills a folder tree lazily and turns the chosen item into a path. An unopened folder holds one
 * placeholder child, which makes the tree show an expander; the first expansion reaches Expanding
 * through OnMessage and swaps the placeholder for the real subfolders. Items store no path: PathOf
 * rebuilds it from the item texts up to the root, so each folder item's text must stay the exact
 * folder name. OnOK uses the same walk for the result.
 */
#include "foundation/dialogs/browse/folder_dlg.h"

#include <shellapi.h>

#include <vector>

#include "foundation/dialogs/browse/shell_items.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/handles/unique_handle.h"

namespace {

// Item data: a folder item, and the empty child that gives an unopened folder its expander.
constexpr LPARAM kFolderItem = 1;
constexpr LPARAM kPlaceholderItem = 0;

// Gives an index into the shell's image list, which the constructor fetched as smallSystemImages.
// A failed lookup falls back to image 0.
int SmallIconIndex(const std::u16string& path) {
  SHFILEINFO info{};
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) return 0;
  return info.iIcon;
}

// The names of the folders inside `folder` (hidden ones too); links are never among them.
std::vector<std::u16string> Subfolders(const std::u16string& folder, bool firstOnly) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATA found{};
  // The pattern is appended directly, so `folder` must already end with a backslash.
  const foundation::UniqueFind find(FindFirstFile((folder + u"*.*").c_str(), &found));
  if (!find) return names;
  do {
    // In a do-while loop `continue` goes to the condition, so the search still moves on to the
    // next entry.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    found.cFileName[MAX_PATH - 1] = 0;
    names.emplace_back(found.cFileName);
    if (firstOnly) break;
  } while (FindNextFile(find.get(), &found));
  return names;
}

}  // namespace

FolderDlg::FolderDlg() : CDialogWnd(foundation::dialogs::kFolderDialogTemplate, 0, 0) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  SHFILEINFO info{};
  // With SHGFI_SYSICONINDEX the return value is the system image list itself. It belongs to the
  // shell, so this class keeps the handle without destroying it.
  smallSystemImages =
      reinterpret_cast<HIMAGELIST>(SHGetFileInfo(u"\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
}

void FolderDlg::BindControls() { tree = GetDlgItem(hwnd, kFolderTree); }

void FolderDlg::OnInitDialog() {
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  SendMessage(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(smallSystemImages));
  AddAnchor(tree, kAnchorFill);
  const HTREEITEM root = Insert(TVI_ROOT, u"My Device", SmallIconIndex(u"\\"), true);
  // The placeholder must be there before the expand message below: Expanding returns at once for
  // an item without a child, and the tree would open empty.
  AddPlaceholder(root);
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
}

HTREEITEM FolderDlg::Insert(HTREEITEM parent, LPCWSTR text, int image, bool folder) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
  insert.item.pszText = const_cast<LPWSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  insert.item.lParam = folder ? kFolderItem : kPlaceholderItem;
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
}

void FolderDlg::AddPlaceholder(HTREEITEM item) { Insert(item, u"", 0, false); }

void FolderDlg::Expanding(HTREEITEM item) {
  const auto child = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
  if (!child) return;
  TVITEM placeholder{};
  placeholder.mask = TVIF_PARAM | TVIF_HANDLE;
  placeholder.hItem = child;
  // Goes on only if the sole child is the placeholder. Once a folder has been filled, its first
  // child carries kFolderItem, so closing and reopening it keeps the existing items and reads
  // nothing from disk.
  if (!SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&placeholder)) ||
      placeholder.lParam != kPlaceholderItem ||
      SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))) {
    return;
  }
  const WaitCursor wait;
  // Removed before the real names go in. If the folder has no subfolders by now, the item is left
  // childless.
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
  const std::u16string folder = PathOf(item);
  for (const std::u16string& name : Subfolders(folder, false)) {
    const std::u16string path = folder + name + u"\\";
    const HTREEITEM added = Insert(item, name.c_str(), SmallIconIndex(folder + name), true);
    // Stops at the first subfolder found, which is enough to decide whether this item needs an
    // expander.
    if (!Subfolders(path, true).empty()) AddPlaceholder(added);
  }
  SendMessage(tree, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item));
}

// Collects names from the item upwards, then joins them in reverse. For B inside A the names are
// {B, A}, and the path grows from "\" to "\A\" to "\A\B\". The top item gives just "\".
std::u16string FolderDlg::PathOf(HTREEITEM item) const {
  std::vector<std::u16string> names;
  while (item) {
    const auto parent = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    if (!parent) break;  // "My Device" itself adds nothing
    WCHAR text[MAX_PATH] = {};
    TVITEM read{};
    read.mask = TVIF_TEXT | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = text;
    read.cchTextMax = MAX_PATH;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&read));
    text[MAX_PATH - 1] = 0;
    names.emplace_back(text);
    item = parent;
  }
  std::u16string path = u"\\";
  for (auto name = names.rbegin(); name != names.rend(); ++name) path += *name + u"\\";
  return path;
}

LRESULT FolderDlg::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_NOTIFY) return 0;
  const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
  if (header.idFrom == kFolderTree && header.code == TVN_ITEMEXPANDING) {
    const auto& change = reinterpret_cast<const NMTREEVIEW&>(header);
    // The same notification is sent when an item closes, which needs no filling.
    if (change.action & TVE_EXPAND) Expanding(change.itemNew.hItem);
  }
  return 0;
}

bool FolderDlg::OnOK() {
  const auto selected = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  result = selected ? PathOf(selected) : std::u16string(u"\\");
  return true;
}
