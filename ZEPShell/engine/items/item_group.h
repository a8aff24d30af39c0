// ItemGroup: the children of one container (a page, a dock, a grid) in ascending z-order, and
// what the container does with them alike: hit testing, painting each child, and the stylus
// router (press, capture, drag, tap; the hold goes to the hit item through HitTest). Children's
// coordinates are the container's: its bounds' top-left is their origin. What a child type does
// with the stylus and when it shows comes from its row in the item type table.
#pragma once

#include <functional>

#include <windows.h>

#include "engine/items/item_list.h"

class Container;
class Item;
class Surface;

class ItemGroup {
 public:
  explicit ItemGroup(Container& owner);
  ~ItemGroup();
  ItemGroup(const ItemGroup&) = delete;
  ItemGroup& operator=(const ItemGroup&) = delete;

  // Items shown over the children and hit before them that the group does not own (the theme's
  // pinned items on a page); `hidden` says which of them this container leaves out.
  void SetOverlay(ItemList* overlay, std::function<bool(const Item&)> hidden);

  // Shown: visible, or a type shown with notifiers while they are.
  bool IsShown(const Item& item) const;
  // The topmost shown item under the point: overlay items before children, the last of each first.
  Item* HitTest(int x, int y) const;
  // Draws the shown children that meet the surface's rectangle, then with `withOverlay` the
  // overlay's, leaving out the animating item. With `clipChildren` each child is drawn clipped to
  // the container and at its origin.
  void Paint(Surface* surface, bool withOverlay);

  // The stylus. A stroke goes: Press (true when a child took the stroke at once), BeginStroke,
  // Move for each move (true when the group used it), ReleaseAll at the gesture's end, EndStroke.
  bool Press(int x, int y);
  void BeginStroke(int x, int y);
  // `author`: items are dragged in author mode, unless `locked` or `moveMode`.
  bool Move(int x, int y, bool author, bool moveMode, bool locked);
  void ReleaseAll(int x, int y);
  // The drag saves its item, the capture ends, or the pressed item gets its tap.
  void EndStroke(int x, int y, bool author);
  // Ends every stroke state; the selection too.
  void Reset();
  // Drops every reference to the item, which is going.
  void Forget(const Item* item);

  ItemList children;
  bool clipChildren = false;
  // Runs when a drag is about to start, before the lock is checked.
  std::function<void()> beforeDrag;

  // The stroke and the selection.
  Item* selected = nullptr;
  Item* dragged = nullptr;
  Item* animating = nullptr;
  Item* pressedItem = nullptr;
  Item* captured = nullptr;
  bool showNotifiers = false;
  bool pressed = false;
  bool gestureRan = false;
  POINT pressPoint{0, 0};
  POINT grabOffset{0, 0};
  DWORD pressTime = 0;

 private:
  void InvalidateScreenRect(Item* item);
  RECT RectInMainWindow(Item& item) const;
  void PaintList(Surface* surface, const ItemList& list, bool overlay);

  Container& owner_;
  ItemList* overlay_ = nullptr;
  std::function<bool(const Item&)> overlayHidden_;
};
