// ItemGroup: the children of one container (a page, a dock, a grid) in ascending z-order, and
// what the container does with them alike: hit testing, painting each child, and the stylus
// router (press, capture, drag, tap; the hold goes to the hit item through HitTest), and the
// selection with the edits that act on it (the d-pad, move mode, z-order). Children's
// coordinates are the container's: its bounds' top-left is their origin. What a child type does
// with the stylus and when it shows comes from its row in the item type table.
#pragma once

#include <functional>

#include <windows.h>

#include "engine/items/item_list.h"

class Container;
class Item;
class Surface;

// The d-pad's directions, in the order the keys are numbered.
enum class StepDirection { kUp, kDown, kRight, kLeft };

// A d-pad step's bound (the edge it leaves from) and the edge of the best candidate so far.
struct StepBounds {
  int bound;
  int best;
};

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

  // The selection, which the d-pad, Enter, the item menu and move mode act on. Select repaints the
  // item that loses it and the one that takes it.
  void Select(Item* item);
  // The d-pad's step: from the selection, the shown child or overlay item (overlay items the
  // container hides left out) nearest beyond it in the direction and overlapping it across the
  // direction, the first in list order on a tie; with none selected, from the side of `area` the
  // direction starts at, `margin` outside it. None when nothing lies that way.
  // `from` steps from that rectangle instead of the selection (a selection outside the group).
  // Gives the bound the step left from and the best edge it found, so that candidates outside the
  // group can be weighed after the items.
  StepBounds SelectToward(StepDirection direction, const RECT& area, int margin, const RECT* from = nullptr);
  // Moves the selected item by (dx, dy), repainting where it was and where it is.
  void NudgeSelected(int dx, int dy);
  // Move mode ends: the selected item's drag ends, its owner saves it, and none is selected.
  void EndMove();

  // The list that holds the item: the children, the overlay, or null when neither does.
  ItemList* ListOf(const Item* item);
  // Moves the item to the start (end) of the list that holds it; that list, or null.
  ItemList* SendToBack(const Item* item);
  ItemList* BringToFront(const Item* item);
  // Moves the item to the end of the other list, children or overlay; the list it is in now, or null
  // when neither held it.
  ItemList* MoveAcross(const Item* item);
  // Drops every reference to the item, which is going.
  void Forget(const Item* item);

  ItemList children;
  bool clipChildren = false;
  // Runs when a drag is about to start, before the lock is checked.
  std::function<void()> beforeDrag;
  // While it answers true, image widgets that pass taps through are not hit (outside author mode).
  std::function<bool()> imagesPassTaps;
  // What a drag that starts on `hit` at (x, y) moves (a child inside it, say), null for nothing;
  // without it the hit moves unless `locked`.
  std::function<Item*(Item* hit, int x, int y, bool locked)> dragTarget;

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
