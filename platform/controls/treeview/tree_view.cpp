/*
 * Keeps the items of the tree and answers the messages that insert, find, change, open, select and
 * delete them. Requests enter at OnMessage, which turns handles into nodes through NodeOf. The
 * nodes_ map owns every item, while the child lists, rows_ and caret_ hold plain pointers that
 * must be dropped before a node is erased. Changes to the shape of the tree end in Relayout.
 * Notifications are sent synchronously and the parent may call back in meanwhile, so Expand and
 * Select look their node up again by handle after asking it.
 */
#include "controls/treeview/tree_view.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ce/text.h"
#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::controls {
namespace {

// Copies at most capacity - 1 characters and always terminates them, so a buffer of 64 receives up
// to 63. The count returned leaves out the terminator; with no usable buffer it is 0 and nothing
// is written.
int CopyOut(const std::u16string& text, LPWSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  const int length = std::min(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.data(), length, buffer);
  buffer[length] = u'\0';
  return length;
}

// Compares character by character after lowering the case, and a text that is a prefix of the
// other comes first: "Doc" before "Docs". Texts that differ only in case are less in neither
// direction, which keeps this a valid ordering for the standard algorithms.
bool LessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = towlower(a[i]);
    const char16_t y = towlower(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

}  // namespace

// The root carries the TVI_ROOT handle but is not in nodes_, so NodeOf does not find it and
// callers test for it themselves. Its depth of -1 puts top-level items at depth 0.
TreeView::TreeView(HWND hwnd, const CREATESTRUCT&) : hwnd_(hwnd) {
  root_.handle = TVI_ROOT;
  root_.state = TVIS_EXPANDED;
  root_.depth = -1;
}

// The handle is only a key and is never dereferenced, so a stale or invented value yields null.
// Ids count upwards and are not handed out again after a deletion, so an old handle does not come
// to mean a newer item.
TreeNode* TreeView::NodeOf(HTREEITEM handle) const {
  if (!handle) return nullptr;
  const auto found = nodes_.find(handle);
  return found == nodes_.end() ? nullptr : found->second.get();
}

// Gives back null when the record is missing or the parent is unknown. A null parent means the top
// level, just as TVI_ROOT does.
HTREEITEM TreeView::Insert(const TVINSERTSTRUCT* insert) {
  if (!insert) return nullptr;
  TreeNode* parent = (!insert->hParent || insert->hParent == TVI_ROOT) ? &root_ : NodeOf(insert->hParent);
  if (!parent) return nullptr;
  auto node = std::make_unique<TreeNode>();
  node->handle = reinterpret_cast<HTREEITEM>(next_id_++);
  node->parent = parent;
  node->depth = parent->depth + 1;
  const TVITEM& item = insert->item;
  // LPSTR_TEXTCALLBACK is a marker value and not the address of a string, so it must not be read;
  // the text stays empty.
  if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK) node->text = item.pszText;
  if (item.mask & TVIF_IMAGE) node->image = item.iImage;
  // An item given only a normal image uses it when selected too, so its picture does not change.
  node->selected_image = (item.mask & TVIF_SELECTEDIMAGE) ? item.iSelectedImage : node->image;
  if (item.mask & TVIF_PARAM) node->param = item.lParam;
  if (item.mask & TVIF_CHILDREN) node->children_hint = item.cChildren;
  // The selected bit must agree with caret_, so it cannot be set here; Select is where an item
  // gains it.
  if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~TVIS_SELECTED;
  std::vector<TreeNode*>& siblings = parent->children;
  auto at = siblings.end();
  if (insert->hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (insert->hInsertAfter == TVI_SORT) {
    // The binary search relies on the siblings already being in this order. An equal text goes
    // after those already there.
    at = std::upper_bound(siblings.begin(), siblings.end(), node.get(),
                          [](const TreeNode* a, const TreeNode* b) { return LessIgnoringCase(a->text, b->text); });
  } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
    // An item that is unknown or sits under another parent is not found among the siblings, and
    // the new node then goes to the end.
    const auto after = std::find(siblings.begin(), siblings.end(), NodeOf(insert->hInsertAfter));
    if (after != siblings.end()) at = after + 1;
  }
  siblings.insert(at, node.get());
  // The handle is saved first because the move on the next line leaves the local pointer empty.
  // The node itself stays at the same address, so the pointer in the sibling list remains good.
  const HTREEITEM handle = node->handle;
  nodes_.emplace(handle, std::move(node));
  Relayout();
  return handle;
}

// Works from the deepest items up, so a child is reported and freed while its parent still exists.
// Each recursive call takes its node out of the child list, which is what ends the loop.
void TreeView::DeleteNode(TreeNode* node) {
  while (!node->children.empty()) DeleteNode(node->children.back());
  // Sent while the node is still intact, so the parent receives its item data and can release
  // whatever it refers to.
  NotifyTree(TVN_DELETEITEM, 0, node, nullptr);
  if (caret_ == node) caret_ = nullptr;
  auto& siblings = node->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  // This destroys the node, so it has to come after the last use of its links.
  nodes_.erase(node->handle);
}

// A null handle or TVI_ROOT empties the whole tree. An unknown handle is turned down before
// anything is touched.
bool TreeView::Delete(HTREEITEM handle) {
  // The shown rows point at the nodes: none may be read while nodes go.
  if (handle && handle != TVI_ROOT && !NodeOf(handle)) return false;
  rows_.clear();
  if (!handle || handle == TVI_ROOT) {
    while (!root_.children.empty()) DeleteNode(root_.children.back());
  } else {
    TreeNode* node = NodeOf(handle);
    if (!node) return false;
    TreeNode* parent = node->parent;
    // A caret that existed before and is null afterwards was inside the deleted branch; the
    // selection then passes to the branch's parent, or to nothing for a top-level item.
    const bool had_caret = caret_ != nullptr;
    DeleteNode(node);
    // The rows were cleared above and must be rebuilt before Select, which scrolls to the new
    // caret.
    Relayout();
    if (had_caret && !caret_ && parent != &root_) Select(parent, TVC_UNKNOWN);
    return true;
  }
  Relayout();
  return true;
}

// Returns true only if the branch really changed state. The cause is handed on to Select for the
// case where closing moves the caret.
bool TreeView::Expand(TreeNode* node, UINT action, UINT cause) {
  if (!node || node == &root_) return false;
  const bool expanded = (node->state & TVIS_EXPANDED) != 0;
  // TVE_TOGGLE is the collapse and expand bits together (1 | 2 = 3), so the mask drops other flags
  // and leaves the bare action.
  const UINT what = action & TVE_TOGGLE;
  const bool open = what == TVE_TOGGLE ? !expanded : what == TVE_EXPAND;
  if (what == 0 || open == expanded) return false;
  // A children hint counts as well, so a branch whose items are not inserted yet can still reach
  // the parent and be filled.
  if (open && !HasChildren(node)) return false;
  const HTREEITEM handle = node->handle;
  // The parent may fill or empty the branch here, and may refuse.
  if (NotifyTree(TVN_ITEMEXPANDING, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, node) != 0) return false;
  node = NodeOf(handle);
  if (!node) return false;
  // Closing removes only the expanded bit; the expanded-once bit stays as a record that the branch
  // has been open.
  node->state = open ? (node->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (node->state & ~TVIS_EXPANDED);
  if (!open && caret_) {
    // The caret cannot hide inside a closed branch: it moves up to the closed item.
    for (TreeNode* up = caret_->parent; up && up != &root_; up = up->parent)
      if (up == node) {
        Select(node, cause);
        break;
      }
  }
  // The rows are rebuilt before the second notification, so a parent that asks for positions then
  // sees the new layout.
  Relayout();
  NotifyTree(TVN_ITEMEXPANDED, open ? TVE_EXPAND : TVE_COLLAPSE, nullptr, NodeOf(handle));
  return true;
}

HTREEITEM TreeView::Next(HTREEITEM handle, UINT relation) const {
  // Steps through the parent's child list. Before the first child the index becomes -1 and past
  // the last it equals the size; both give null.
  const auto sibling = [](const TreeNode* node, int step) -> HTREEITEM {
    const auto& siblings = node->parent->children;
    const auto at = std::find(siblings.begin(), siblings.end(), node) - siblings.begin() + step;
    return at >= 0 && at < static_cast<long>(siblings.size()) ? siblings[static_cast<std::size_t>(at)]->handle : nullptr;
  };
  // These relations do not depend on an item, so they are answered before the handle is looked up.
  switch (relation) {
    case TVGN_ROOT: return root_.children.empty() ? nullptr : root_.children.front()->handle;
    case TVGN_CARET: return caret_ ? caret_->handle : nullptr;
    case TVGN_FIRSTVISIBLE: return top_ < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(top_)]->handle : nullptr;
    default: break;
  }
  const TreeNode* node = (handle == TVI_ROOT && relation == TVGN_CHILD) ? &root_ : NodeOf(handle);
  if (!node) return nullptr;
  switch (relation) {
    case TVGN_NEXT: return sibling(node, 1);
    case TVGN_PREVIOUS: return sibling(node, -1);
    // The root is kept out of sight: a top-level item reports no parent instead of TVI_ROOT.
    case TVGN_PARENT: return node->parent == &root_ ? nullptr : node->parent->handle;
    case TVGN_CHILD: return node->children.empty() ? nullptr : node->children.front()->handle;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      // The neighbour is taken from the shown rows and not from the siblings, so after the last
      // child of an open branch comes the item below that branch.
      const int row = RowOf(node);
      const int next = row + (relation == TVGN_NEXTVISIBLE ? 1 : -1);
      return row >= 0 && next >= 0 && next < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(next)]->handle : nullptr;
    }
    default: return nullptr;
  }
}

// A null node clears the selection. Choosing the current caret succeeds without any notification,
// and a nonzero answer from the parent leaves everything as it was.
bool TreeView::Select(TreeNode* node, UINT cause) {
  if (node == caret_) return true;
  TreeNode* old = caret_;
  if (NotifyTree(TVN_SELCHANGING, cause, old, node) != 0) return false;
  const HTREEITEM handle = node ? node->handle : nullptr;
  node = NodeOf(handle);
  if (old && NodeOf(old->handle) == old) old->state &= ~TVIS_SELECTED;
  // The caret is set before the branches above it open, so a parent notified of those openings
  // already sees the new selection.
  caret_ = node;
  if (node) {
    node->state |= TVIS_SELECTED;
    // Every branch above the new caret opens.
    for (TreeNode* up = node->parent; up && up != &root_; up = up->parent)
      if (!(up->state & TVIS_EXPANDED)) Expand(up, TVE_EXPAND, cause);
    // Scrolling waits until the branches are open, because an item in a closed branch has no row
    // to scroll to.
    EnsureVisible(node);
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  NotifyTree(TVN_SELCHANGED, cause, old && NodeOf(old->handle) == old ? old : nullptr, node);
  return true;
}

// A null node yields a zeroed record, which the parent reads as no item. The text is not included
// and its mask bit stays clear.
void TreeView::FillRecord(const TreeNode* node, TVITEM& item) const {
  item = TVITEM{};
  if (!node) return;
  item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  item.hItem = node->handle;
  item.state = node->state;
  item.stateMask = 0xFFFF;
  item.iImage = node->image;
  item.iSelectedImage = node->selected_image;
  item.cChildren = HasChildren(node) ? 1 : 0;
  item.lParam = node->param;
}

// Returns the parent's answer, or 0 without a parent, which callers take as consent. The record
// can live on the stack because SendMessage returns only when the parent is done.
LRESULT TreeView::NotifyTree(UINT code, UINT action, const TreeNode* old_node, const TreeNode* new_node) const {
  HWND parent = GetParent(hwnd_);
  if (!parent) return 0;
  NMTREEVIEW note{};
  note.hdr.hwndFrom = hwnd_;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_));
  note.hdr.code = code;
  note.action = action;
  FillRecord(old_node, note.itemOld);
  FillRecord(new_node, note.itemNew);
  return SendMessage(parent, WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
}

bool TreeView::GetItem(TVITEM* item) const {
  if (!item) return false;
  const TreeNode* node = NodeOf(item->hItem);
  if (!node) return false;
  if (item->mask & TVIF_TEXT) CopyOut(node->text, item->pszText, item->cchTextMax);
  if (item->mask & TVIF_IMAGE) item->iImage = node->image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = node->selected_image;
  if (item->mask & TVIF_PARAM) item->lParam = node->param;
  // A caller that leaves stateMask at 0 gets no state bits, even with TVIF_STATE set.
  if (item->mask & TVIF_STATE) item->state = node->state & item->stateMask;
  if (item->mask & TVIF_CHILDREN) item->cChildren = HasChildren(node) ? 1 : 0;
  return true;
}

bool TreeView::SetItem(const TVITEM* item) {
  if (!item) return false;
  TreeNode* node = NodeOf(item->hItem);
  if (!node) return false;
  // A null text empties the item's text, while the callback marker leaves the old one in place.
  if ((item->mask & TVIF_TEXT) && item->pszText != LPSTR_TEXTCALLBACK) node->text = item->pszText ? item->pszText : u"";
  if (item->mask & TVIF_IMAGE) node->image = item->iImage;
  if (item->mask & TVIF_SELECTEDIMAGE) node->selected_image = item->iSelectedImage;
  if (item->mask & TVIF_PARAM) node->param = item->lParam;
  if (item->mask & TVIF_CHILDREN) node->children_hint = item->cChildren;
  if (item->mask & TVIF_STATE) {
    // Selection cannot be changed this way, and expansion is handled separately below because it
    // alters which rows are shown. Asking for TVIS_BOLD | TVIS_SELECTED therefore changes only the
    // bold bit.
    const UINT mask = item->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
    node->state = (node->state & ~mask) | (item->state & mask);
    if (item->stateMask & TVIS_EXPANDED) {
      node->state = (node->state & ~TVIS_EXPANDED) | (item->state & TVIS_EXPANDED);
      Relayout();
    }
  }
  InvalidateRect(hwnd_, nullptr, TRUE);
  return true;
}

// Sorts one level only and leaves deeper branches alone. Items with equal texts keep their order.
bool TreeView::SortChildren(TreeNode* node) {
  if (!node) return false;
  std::stable_sort(node->children.begin(), node->children.end(),
                   [](const TreeNode* a, const TreeNode* b) { return LessIgnoringCase(a->text, b->text); });
  Relayout();
  return true;
}

LRESULT TreeView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    // Reports the background as erased, which leaves all drawing to WM_PAINT and avoids a flash
    // between the two.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: OnPenDown(point, false); return 0;
    case WM_LBUTTONDBLCLK: OnPenDown(point, true); return 0;
    case WM_KEYDOWN: OnKeyDown(wp); return 0;
    // Without this a dialog would use the arrow keys to move the focus between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: OnVScroll(LOWORD(wp)); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, TRUE); return 0;
    case WM_SIZE: Relayout(); return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wp);
      Relayout();
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    case WM_DESTROY:
      // The rows point at nodes about to be freed, so they go first. Deleting item by item still
      // sends TVN_DELETEITEM for each one.
      rows_.clear();
      while (!root_.children.empty()) DeleteNode(root_.children.back());
      return 0;
    case TVM_INSERTITEM: return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lp)));
    case TVM_DELETEITEM: return Delete(reinterpret_cast<HTREEITEM>(lp));
    case TVM_EXPAND: return Expand(NodeOf(reinterpret_cast<HTREEITEM>(lp)), static_cast<UINT>(wp), TVC_UNKNOWN);
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(Next(reinterpret_cast<HTREEITEM>(lp), static_cast<UINT>(wp)));
    case TVM_SELECTITEM: {
      if (wp != TVGN_CARET && wp != TVGN_FIRSTVISIBLE) return FALSE;
      TreeNode* node = NodeOf(reinterpret_cast<HTREEITEM>(lp));
      // Zero is a valid request that clears the caret; only a nonzero handle that is unknown is
      // refused.
      if (lp && !node) return FALSE;
      if (wp == TVGN_FIRSTVISIBLE) {
        EnsureVisible(node);
        SetTop(RowOf(node));
        return TRUE;
      }
      return Select(node, TVC_UNKNOWN);
    }
    case TVM_GETITEM: return GetItem(reinterpret_cast<TVITEM*>(lp));
    case TVM_SETITEM: return SetItem(reinterpret_cast<const TVITEM*>(lp));
    case TVM_SORTCHILDREN:
      return SortChildren(lp == reinterpret_cast<LPARAM>(TVI_ROOT) || !lp ? &root_ : NodeOf(reinterpret_cast<HTREEITEM>(lp)));
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wp == TVSIL_STATE ? state_images_ : images_;
      // The previous list is handed back to the caller and not destroyed here.
      const HIMAGELIST old = std::exchange(slot, reinterpret_cast<HIMAGELIST>(lp));
      Relayout();
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? state_images_ : images_);
    case TVM_ENSUREVISIBLE: {
      TreeNode* node = NodeOf(reinterpret_cast<HTREEITEM>(lp));
      if (!node) return FALSE;
      EnsureVisible(node);
      return TRUE;
    }
    // The invisible root is not in the map, so it is not counted; items in closed branches are.
    case TVM_GETCOUNT: return static_cast<LRESULT>(nodes_.size());
    case TVM_GETINDENT: return Indent();
    case TVM_SETINDENT:
      indent_ = std::max(0, static_cast<int>(wp));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case TVM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lp);
      if (!rect) return FALSE;
      HTREEITEM asked = nullptr;  // the item arrives in the rectangle's first bytes
      // The handle must be copied out before the answer overwrites the same bytes.
      std::memcpy(&asked, reinterpret_cast<const void*>(lp), sizeof asked);
      const int row = RowOf(NodeOf(asked));
      if (row < 0) return FALSE;
      *rect = wp ? LabelRect(row) : RowRect(row);
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lp);
      if (!info) return 0;
      TreeNode* node = HitTest(info->pt, &info->flags);
      info->hItem = node ? node->handle : nullptr;
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

namespace {
// The initialiser registers the class as a side effect, and the variable is otherwise unread.
// CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive at all.
[[maybe_unused]] const bool kRegistered = AddControlClass<TreeView>(WC_TREEVIEW, CS_DBLCLKS);
}  // namespace

}  // namespace ce::controls
