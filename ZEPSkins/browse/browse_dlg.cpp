/*
 * Shows the device's folders in a tree control and keeps the one selected at OK as a path. The
 * tree fills lazily: a folder that holds subfolders first gets one child with empty text, and its
 * first expansion swaps that child for the real names. Items store no path; it is rebuilt from the
 * item texts up to the root, so these texts must stay exact folder names.
 */
#include "browse/browse_dlg.h"

#include <vector>

#include <commctrl.h>
#include <shellapi.h>

#include "browse/tree_paths.h"
#include "foundation/handles/unique_handle.h"
#include "import/wait_cursor.h"
#include "resource_ids.h"
#include "themes/screen_scale.h"

namespace zepskins {
namespace {

constexpr std::u16string_view kRootText = u"My Device";
// As long as cFileName in WIN32_FIND_DATA, so folder names read back from the tree uncut.
constexpr int kTextCapacity = MAX_PATH;

int SmallIconIndex(const std::u16string& path) {
  SHFILEINFO info{};
  // The index counts in the system's small image list, the same list OnInitDialog gives the tree.
  SHGetFileInfo(path.c_str(), 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
  return info.iIcon;
}

bool IsFolder(const WIN32_FIND_DATA& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
// Listed, "." would show a folder inside itself without end.
bool IsDotName(const WIN32_FIND_DATA& data) {
  const std::u16string_view name(data.cFileName);
  return name == u"." || name == u"..";
}

// The names of the folders directly in `folder` (ending in "\"), in listing order.
std::vector<std::u16string> Subfolders(const std::u16string& folder, bool first_only) {
  std::vector<std::u16string> names;
  WIN32_FIND_DATA data{};
  const std::u16string pattern = folder + u"*.*";
  foundation::UniqueFind find(FindFirstFile(pattern.c_str(), &data));
  if (!find) return names;
  do {
    if (IsFolder(data) && !IsDotName(data)) {
      names.emplace_back(data.cFileName);
      if (first_only) break;
    }
  } while (FindNextFile(find.get(), &data));
  return names;
}

}  // namespace

BrowseDlg::BrowseDlg(HINSTANCE instance, BrowseOptions options)
    : CDialogWnd(IDD_BROWSE, IDD_BROWSE, IDD_BROWSE), options_(options) {
  module = instance;
  cancelCommand = ID_CANCEL;
}

void BrowseDlg::OnInitDialog() {
  CreateMenuBar(module, IDM_BROWSE, 0, 0);
  tree_ = GetDlgItem(hwnd, IDC_BROWSE_TREE);
  SHFILEINFO info{};
  // This list belongs to the system and is shared, so the dialog must not destroy it.
  const auto icons = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfo(u"\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  SendMessage(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
  root_ = Insert(TVI_ROOT, std::u16string(kRootText), info.iIcon, true);
  SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(root_));
  // The tree sends TVN_ITEMEXPANDING during this call, and ListOnce then builds a path that stops
  // at root_, so tree_ and root_ must be set before it.
  SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root_));
  RECT client{};
  GetClientRect(hwnd, &client);
  Layout(client.right, client.bottom);
  // The arrow keys walk the tree from the start.
  SetFocus(tree_);
}

LRESULT BrowseDlg::OnMessage(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_SIZE) {
    Layout(LOWORD(lParam), HIWORD(lParam));
  } else if (message == WM_NOTIFY) {
    // Every notification starts with the NMHDR part, so only hdr may be read until the sender and
    // code are known to match.
    const auto* notify = reinterpret_cast<const NMTREEVIEW*>(lParam);
    if (notify->hdr.hwndFrom == tree_ && notify->hdr.code == TVN_ITEMEXPANDING &&
        (notify->action & TVE_EXPAND)) {
      ListOnce(notify->itemNew.hItem);
    }
  }
  return 0;
}

void BrowseDlg::Layout(int width, int height) {
  // A WM_SIZE handled before OnInitDialog has found the tree has nothing to place; OnInitDialog
  // calls Layout itself afterwards.
  if (!tree_) return;
  if (options_.foldersOnly) {
    ShowWindow(GetDlgItem(hwnd, IDC_BROWSE_TYPE), SW_HIDE);
    ShowWindow(GetDlgItem(hwnd, IDC_BROWSE_GRID), SW_HIDE);
  }
  ShowWindow(tree_, SW_SHOW);
  MoveWindow(tree_, ScaleX(1), ScaleY(1), width - ScaleX(2), height - ScaleY(2), TRUE);
}

void BrowseDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != ID_UP) return;
  const auto selected = reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
  // From "\Storage Card\Themes\" this selects "\Storage Card"; from the root, UpPath gives "\"
  // again and the root stays selected.
  SelectTreePath(UpPath(GetTreePath(selected)));
}

bool BrowseDlg::OnOK() {
  // Read while the tree still exists; path_ keeps the result for GetPath and stays empty without
  // an OK.
  path_ = GetTreePath(reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0)));
  return true;
}

HTREEITEM BrowseDlg::Insert(HTREEITEM parent, const std::u16string& name, int icon, bool placeholder) {
  std::u16string text = name;
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = text.data();
  insert.item.iImage = icon;
  insert.item.iSelectedImage = icon;
  const auto item = reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
  // The empty child makes the item expandable before its folder has been listed, and its empty
  // text is the mark ListOnce looks for.
  if (item && placeholder) {
    std::u16string empty;
    TVINSERTSTRUCT child{};
    child.hParent = item;
    child.hInsertAfter = TVI_LAST;
    child.item.mask = TVIF_TEXT;
    child.item.pszText = empty.data();
    SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&child));
  }
  return item;
}

void BrowseDlg::ListOnce(HTREEITEM item) {
  const HTREEITEM first = Next(item, TVGN_CHILD);
  // Only a single child with empty text means "not listed yet". No child, a named one or a second
  // one ends the call, so later expansions do not add the names twice.
  if (!first || !ItemText(first).empty() || Next(first, TVGN_NEXT)) return;
  const WaitCursor wait;
  SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(first));
  const std::u16string folder = GetTreePath(item);
  for (const std::u16string& name : Subfolders(folder, false)) {
    const std::u16string path = folder + name;
    // Looks one level ahead: the child gets a placeholder only if it holds a folder itself, and
    // the search stops at the first one found.
    Insert(item, name, SmallIconIndex(path), !Subfolders(path + u"\\", true).empty());
  }
  SendMessage(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item));
}

std::u16string BrowseDlg::GetTreePath(HTREEITEM item) const {
  std::vector<std::u16string> names;
  // The root's text is a caption, not a folder, so the walk stops before it. The root and a null
  // item both give "\".
  for (HTREEITEM at = item; at && at != root_; at = Next(at, TVGN_PARENT)) names.push_back(ItemText(at));
  std::u16string path = u"\\";
  for (auto name = names.rbegin(); name != names.rend(); ++name) path += *name + u"\\";
  return path;
}

void BrowseDlg::SelectTreePath(std::u16string_view path) {
  SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root_));
  HTREEITEM at = root_;
  for (const std::u16string& part : PathParts(path)) {
    HTREEITEM child = Next(at, TVGN_CHILD);
    while (child && lstrcmpi(ItemText(child).c_str(), part.c_str()) != 0) child = Next(child, TVGN_NEXT);
    // A name that is not found leaves the selection as it was, though the levels opened so far
    // stay open.
    if (!child) return;
    // Expanding makes ListOnce fill this child through OnMessage, so the next part can be found
    // among its children.
    SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(child));
    at = child;
  }
  SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(at));
  SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(at));
}

std::u16string BrowseDlg::ItemText(HTREEITEM item) const {
  WCHAR text[kTextCapacity] = {};
  TVITEM query{};
  query.mask = TVIF_TEXT | TVIF_HANDLE;
  query.hItem = item;
  query.pszText = text;
  query.cchTextMax = kTextCapacity;
  SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&query));
  return text;
}

HTREEITEM BrowseDlg::Next(HTREEITEM item, UINT relation) const {
  return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

}  // namespace zepskins
