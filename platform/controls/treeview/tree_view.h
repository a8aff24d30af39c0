// The tree view control (WC_TREEVIEW): items in a tree, each with text, images and item data,
// shown as the rows of the expanded branches with buttons and dotted lines; the parent may fill
// a branch when told it is about to expand (TVN_ITEMEXPANDING). HTREEITEM values are ids the
// control hands out and checks before use.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commctrl.h"
#include "windows.h"

namespace ce::controls {

struct TreeNode {
  HTREEITEM handle = nullptr;
  TreeNode* parent = nullptr;
  std::vector<TreeNode*> children;
  std::u16string text;
  int image = 0;
  int selected_image = 0;
  int children_hint = 0;  // cChildren: the parent says it has children it has not inserted yet
  LPARAM param = 0;
  UINT state = 0;
  int depth = 0;
};

class TreeView {
 public:
  TreeView(HWND hwnd, const CREATESTRUCT& create);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

 private:
  // Items (tree_view.cpp).
  TreeNode* NodeOf(HTREEITEM handle) const;
  HTREEITEM Insert(const TVINSERTSTRUCT* insert);
  bool Delete(HTREEITEM handle);
  void DeleteNode(TreeNode* node);
  bool Expand(TreeNode* node, UINT action, UINT cause);
  HTREEITEM Next(HTREEITEM handle, UINT relation) const;
  bool Select(TreeNode* node, UINT cause);
  bool GetItem(TVITEM* item) const;
  bool SetItem(const TVITEM* item);
  bool SortChildren(TreeNode* node);
  bool HasChildren(const TreeNode* node) const { return !node->children.empty() || node->children_hint != 0; }
  void FillRecord(const TreeNode* node, TVITEM& item) const;
  LRESULT NotifyTree(UINT code, UINT action, const TreeNode* old_node, const TreeNode* new_node) const;

  // Rows and scrolling (tree_view_layout.cpp).
  void Relayout();
  RECT Inner() const;  // the client area inside the frame WS_BORDER draws
  int RowHeight() const;
  int Indent() const;
  int RowOf(const TreeNode* node) const;
  RECT RowRect(int row) const;
  RECT ButtonRect(int row) const;
  RECT LabelRect(int row) const;
  int VisibleRows() const;
  void SetTop(int row);
  void EnsureVisible(TreeNode* node);
  void UpdateScrollBar();
  TreeNode* HitTest(POINT point, UINT* flags) const;

  // Painting and input (tree_view_paint.cpp, tree_view_input.cpp).
  void OnPaint();
  void PaintRow(HDC dc, int row) const;
  void OnPenDown(POINT point, bool double_tap);
  void OnKeyDown(WPARAM key);
  void OnVScroll(WORD code);

  HWND hwnd_;
  std::unordered_map<HTREEITEM, std::unique_ptr<TreeNode>> nodes_;
  TreeNode root_;  // the invisible parent of the top-level items
  std::vector<TreeNode*> rows_;  // the shown items, top to bottom
  TreeNode* caret_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HIMAGELIST state_images_ = nullptr;
  HFONT font_ = nullptr;
  int top_ = 0;
  int indent_ = 0;
  ULONG_PTR next_id_ = 1;
};

}  // namespace ce::controls
