// The tree view: a folder tree filled lazily when a branch is about to open, driven by pen and
// keys, with the notifications and states its parent relies on.
#include <cstring>
#include <string>
#include <vector>

#include "view_test_host.h"

namespace ce::controls::testing {
namespace {

constexpr int kTreeId = 1007;

// The fixture's own helpers reach the tree through TVM_ messages alone, so the tests check what a
// parent window can see and never the control's nodes.
class TreeViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    tree_ = MakeView(WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER,
                     RECT{0, 0, 300, 400}, kTreeId);
    ASSERT_NE(tree_, nullptr);
  }
  // Returns the new handle, or null when the control refuses the parent. The placeholder is
  // inserted with the flag off, so the recursion stops after one level.
  HTREEITEM Insert(HTREEITEM parent, const char16_t* text, bool with_placeholder, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(text);
    // The first character doubles as the item data, so a notification can be matched to its item:
    // "My Device" carries u'M', and an empty placeholder carries 0.
    insert.item.lParam = static_cast<LPARAM>(text[0]);
    const auto item = reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&insert)));
    // A branch not read yet carries one empty child so that it shows a button.
    if (item && with_placeholder) Insert(item, u"", false);
    return item;
  }
  // The control ignores the item for TVGN_ROOT and TVGN_CARET, so callers pass null there. Null
  // comes back at the end of a chain.
  HTREEITEM Next(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }
  std::u16string Text(HTREEITEM item) const {
    char16_t buffer[64] = {};
    TVITEM get{};
    get.mask = TVIF_TEXT;
    get.hItem = item;
    get.pszText = buffer;
    get.cchTextMax = 64;
    if (!SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get))) return u"<none>";
    return buffer;
  }
  // The control masks its answer with stateMask, so all sixteen low bits are asked for. A refused
  // handle leaves the zeroed record alone and reads as 0, so a clear bit does not prove that the
  // item exists.
  UINT State(HTREEITEM item) const {
    TVITEM get{};
    get.mask = TVIF_STATE;
    get.hItem = item;
    get.stateMask = 0xFFFF;
    SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
    return get.state;
  }
  // The TRUE asks for the label instead of the whole row. An item inside a closed branch has no
  // row, so the expectation fails for it.
  RECT Label(HTREEITEM item) const {
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);  // TVM_GETITEMRECT takes the item in the rectangle
    EXPECT_TRUE(SendMessage(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
    return ToScreen(tree_, rect);
  }
  // Lists direct children only, in sibling order. TVI_ROOT works as the parent because the control
  // accepts it for TVGN_CHILD.
  std::vector<std::u16string> Children(HTREEITEM parent) const {
    std::vector<std::u16string> out;
    for (HTREEITEM child = Next(parent, TVGN_CHILD); child; child = Next(child, TVGN_NEXT)) out.push_back(Text(child));
    return out;
  }
  // The folder "contents" the parent fills a branch with the first time it opens.
  void FillLazily() {
    // This runs inside TVM_EXPAND, before the branch is marked open, so whatever it inserts is
    // already there when the control carries on.
    Hooks().expanding = [this](const NMTREEVIEW& note) -> LRESULT {
      ++fills_asked_;
      const HTREEITEM item = note.itemNew.hItem;
      const HTREEITEM first = Next(item, TVGN_CHILD);
      // An empty first child is the sign of an unread branch. Once real names have replaced it,
      // later openings stop here, which is what makes the fill happen once.
      if (note.action != TVE_EXPAND || !first || !Text(first).empty()) return 0;
      // If the placeholder stayed, its empty text would sort ahead of the names and the next
      // opening would fill the branch a second time.
      SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(first));
      // The same flag picks the names and decides on placeholders: the three folders under "My
      // Device" can open in turn, while "Fonts" and "Desktop" are leaves.
      const bool top = Text(item) == u"My Device";
      for (const char16_t* name : top ? std::vector<const char16_t*>{u"Windows", u"My Documents", u"Program Files"}
                                      : std::vector<const char16_t*>{u"Fonts", u"Desktop"})
        Insert(item, name, top);
      // The names above are deliberately out of order, so the expected lists in the tests also
      // prove the sort.
      SendMessage(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(item));
      return 0;
    };
  }
  HWND tree_ = nullptr;
  int fills_asked_ = 0;
};

TEST_F(TreeViewTest, BranchesAreFilledWhenAboutToOpenAndOnlyOnce) {
  FillLazily();
  const HTREEITEM root = Insert(TVI_ROOT, u"My Device", true);
  // The message returns only after the parent has been asked and has filled the branch, so the
  // results can be checked straight away.
  EXPECT_TRUE(SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root)));
  EXPECT_EQ(fills_asked_, 1);
  EXPECT_EQ(Children(root), (std::vector<std::u16string>{u"My Documents", u"Program Files", u"Windows"}));
  EXPECT_NE(State(root) & TVIS_EXPANDED, 0u);
  const auto expanding = ToldOf(TVN_ITEMEXPANDING);
  ASSERT_EQ(expanding.size(), 1u);
  EXPECT_EQ(expanding.front().tree.itemNew.hItem, root);
  // The notification carries the item data, so a parent can recognise the branch without asking
  // the control again.
  EXPECT_EQ(expanding.front().tree.itemNew.lParam, static_cast<LPARAM>(u'M'));
  EXPECT_EQ(ToldOf(TVN_ITEMEXPANDED).size(), 1u);

  // A tap on the button of "Windows" opens it: its placeholder becomes its folders.
  const HTREEITEM windows = Next(Next(Next(root, TVGN_CHILD), TVGN_NEXT), TVGN_NEXT);
  // After sorting, "Windows" is the third child. The assertion stops the test before it taps
  // beside the wrong item.
  ASSERT_EQ(Text(windows), u"Windows");
  const RECT label = Label(windows);
  const int indent = static_cast<int>(SendMessage(tree_, TVM_GETINDENT, 0, 0));
  // The button is expected in the indent just left of the label: with an indent of 20 and a label
  // starting at 60, the tap lands at 50.
  Tap(POINT{label.left - indent / 2, (label.top + label.bottom) / 2});
  EXPECT_EQ(fills_asked_, 2);
  EXPECT_EQ(Children(windows), (std::vector<std::u16string>{u"Desktop", u"Fonts"}));
  EXPECT_EQ(Next(Next(windows, TVGN_CHILD), TVGN_PARENT), windows);
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), root);

  // Closing and opening again asks again, and the parent, seeing no placeholder, adds nothing.
  SendMessage(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(windows));
  EXPECT_EQ(State(windows) & TVIS_EXPANDED, 0u);
  SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(windows));
  // Closing only clears the expanded bit and keeps the children, so a second fill would show up
  // here as more than two.
  EXPECT_EQ(Children(windows).size(), 2u);
  EXPECT_NE(State(windows) & TVIS_EXPANDEDONCE, 0u);
}

// The placeholder matters here: without a child the control would turn down the expansion before
// asking the parent, and the refusal would go untested.
TEST_F(TreeViewTest, TheParentCanRefuseToOpenABranch) {
  Hooks().expanding = [](const NMTREEVIEW&) -> LRESULT { return TRUE; };
  const HTREEITEM root = Insert(TVI_ROOT, u"Locked", true);
  EXPECT_FALSE(SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root)));
  EXPECT_EQ(State(root) & TVIS_EXPANDED, 0u);
  EXPECT_TRUE(ToldOf(TVN_ITEMEXPANDED).empty());
}

TEST_F(TreeViewTest, PenAndKeysMoveTheSelectionAndTellTheParent) {
  FillLazily();
  const HTREEITEM root = Insert(TVI_ROOT, u"My Device", true);
  SendMessage(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  const HTREEITEM documents = Next(root, TVGN_CHILD);
  const HTREEITEM programs = Next(documents, TVGN_NEXT);
  // Opening the root has already produced notifications; they are dropped so that the counts below
  // cover the tap alone.
  ToldList().clear();

  Tap(CentreOf(Label(programs)));
  EXPECT_EQ(Next(nullptr, TVGN_CARET), programs);
  EXPECT_NE(State(programs) & TVIS_SELECTED, 0u);
  auto changed = ToldOf(TVN_SELCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front().tree.action, TVC_BYMOUSE);
  EXPECT_EQ(changed.front().tree.itemNew.hItem, programs);
  // Nothing held the caret before the tap, so the old item arrives as an empty record.
  EXPECT_EQ(changed.front().tree.itemOld.hItem, nullptr);
  // The caret's label is highlighted.
  const RECT label = Label(programs);
  // The pixel sits near the label's top right corner, to read the highlight fill and not the
  // letters.
  EXPECT_TRUE(SameColour(PaintedPixel(POINT{label.right - 2, label.top + 1}), GetSysColor(COLOR_HIGHLIGHT)));

  ToldList().clear();
  Key(VK_UP);
  EXPECT_EQ(Next(nullptr, TVGN_CARET), documents);
  EXPECT_EQ(State(programs) & TVIS_SELECTED, 0u);
  changed = ToldOf(TVN_SELCHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front().tree.action, TVC_BYKEYBOARD);
  EXPECT_EQ(changed.front().tree.itemOld.hItem, programs);
  EXPECT_EQ(ToldOf(TVN_KEYDOWN).size(), 1u);

  // Right opens the branch (asking the parent), Right again steps into it, Left steps out,
  // Left again closes it.
  Key(VK_RIGHT);
  EXPECT_NE(State(documents) & TVIS_EXPANDED, 0u);
  Key(VK_RIGHT);
  // "Desktop" sorts before "Fonts", so it is the first child that the second Right steps to.
  EXPECT_EQ(Text(Next(nullptr, TVGN_CARET)), u"Desktop");
  Key(VK_LEFT);
  EXPECT_EQ(Next(nullptr, TVGN_CARET), documents);
  Key(VK_LEFT);
  EXPECT_EQ(State(documents) & TVIS_EXPANDED, 0u);

  // Closing a branch that holds the caret moves the caret up to it.
  SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Next(root, TVGN_CHILD)));
  SendMessage(tree_, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
  EXPECT_EQ(Next(nullptr, TVGN_CARET), root);
}

TEST_F(TreeViewTest, ItemsKeepTheirDataAndDeletingABranchDeletesItsChildren) {
  const HTREEITEM a = Insert(TVI_ROOT, u"beta", false);
  // "Alpha" goes in front of "beta", then "gamma" goes right after "Alpha", which gives Alpha,
  // gamma, beta until the sort.
  const HTREEITEM b = Insert(TVI_ROOT, u"Alpha", false, TVI_FIRST);
  const HTREEITEM c = Insert(TVI_ROOT, u"gamma", false, b);
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), b);
  EXPECT_EQ(Next(b, TVGN_NEXT), c);
  EXPECT_EQ(Next(c, TVGN_NEXT), a);
  SendMessage(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(Children(TVI_ROOT), (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));

  TVITEM set{};
  set.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  set.hItem = a;
  set.pszText = const_cast<LPWSTR>(u"Beta");
  set.lParam = 42;
  set.iImage = 3;
  set.iSelectedImage = 4;
  EXPECT_TRUE(SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&set)));
  TVITEM get{};
  get.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
  get.hItem = a;
  EXPECT_TRUE(SendMessage(tree_, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get)));
  EXPECT_EQ(get.lParam, 42);
  EXPECT_EQ(get.iImage, 3);
  EXPECT_EQ(get.iSelectedImage, 4);
  EXPECT_EQ(get.cChildren, 0);
  EXPECT_EQ(Text(a), u"Beta");

  // The child brings its own placeholder, so the three top-level items become five in all.
  const HTREEITEM child = Insert(a, u"child", true);
  SendMessage(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
  EXPECT_NE(State(a) & TVIS_EXPANDED, 0u);  // selecting opens the way to the item
  EXPECT_TRUE(SendMessage(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(child)));
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 5);
  ToldList().clear();
  EXPECT_TRUE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
  // The branch, its child and the placeholder are each reported, which takes the count from 5 down
  // to 2.
  EXPECT_EQ(ToldOf(TVN_DELETEITEM).size(), 3u);
  EXPECT_EQ(SendMessage(tree_, TVM_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(Text(child), u"<none>");  // a deleted item's handle is refused
  EXPECT_FALSE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
  // Deleting TVI_ROOT empties the tree and succeeds, although it is not an item itself.
  EXPECT_TRUE(SendMessage(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
  EXPECT_EQ(Next(nullptr, TVGN_ROOT), nullptr);
}

}  // namespace
}  // namespace ce::controls::testing
