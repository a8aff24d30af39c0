// ItemFactory: the table of item types. Each row says what the page, the dock and the grid need
// to know of a type without asking its id: how it takes the stylus, whether it shows while
// notifiers are shown, whether it holds children, where the "Add Widget" menu offers it, and how
// to make the item and its properties dialog. A type plugs in with one row, registered by a plain
// call of its library; an id without an item creator creates nothing, and the file that named it
// is skipped and left on disk.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/items/item_type.h"

class Item;
class ItemDlg;

// The "Add Widget" menu: its "Text" and "PIM" submenus, the menu itself, or not offered.
enum class WidgetGroup { kNone, kText, kPim, kMain };

// When an item that wants the stylus's capture gets it: once the stroke has moved past the drag
// distance, already at the press, or at the press and at any move.
enum class StrokeCapture { kAfterDrag, kAtPress, kAtPressAndAnyMove };

// What kind of children an item holds.
enum class ChildrenKind { kNone, kDock, kGrid };

struct ItemTypeRow {
  ItemType id = -1;
  std::u16string_view name{};
  WidgetGroup group = WidgetGroup::kNone;
  StrokeCapture capture = StrokeCapture::kAfterDrag;
  // Drawn and hit while the page shows its notifiers, even when hidden.
  bool shownWithNotifiers = false;
  ChildrenKind children = ChildrenKind::kNone;
  std::unique_ptr<Item> (*createItem)() = nullptr;
  std::unique_ptr<ItemDlg> (*createDialog)() = nullptr;

  bool HoldsChildren() const { return children != ChildrenKind::kNone; }
};

class ItemFactory {
 public:
  // Adds the row after the others. A row held already keeps its creators: a held row without any
  // creator (a type known by name only) takes the new row's creators and the traits it states,
  // in its place; otherwise a creator it lacks is filled in. False when nothing changed.
  bool Register(const ItemTypeRow& row);

  // The row of the id; the traits of an unknown id are a plain item's.
  const ItemTypeRow& Traits(ItemType id) const;
  const ItemTypeRow& TraitsOf(const Item& item) const;
  // Whether the item was made as one of that type: what a cast to the type's interface is checked
  // against first.
  bool IsOfType(const Item& item, ItemType id) const;
  // In registration order, which is the "Add Widget" menu's order within each group.
  const std::vector<ItemTypeRow>& Rows() const { return rows_; }

  // A new item of the type (its typeId set), or null when the type has no creator.
  std::unique_ptr<Item> Create(ItemType id) const;
  std::unique_ptr<ItemDlg> CreateDialog(ItemType id) const;

 private:
  ItemTypeRow* Find(ItemType id);
  std::vector<ItemTypeRow> rows_;
};

// The program's table: every type the ".item" files know, by name, in the "Add Widget" menu's
// order; the types built so far fill in their creators with RegisterItemTypes.
ItemFactory& ItemTypes();

// Registers every item type built so far; once, before the first theme is loaded.
void RegisterItemTypes();
