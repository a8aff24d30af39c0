/*
 * Keeps one row per item type and makes items and their dialogs from it. The table starts with
 * rows that hold only names and traits; Register later merges a library's creators into the
 * matching row, so the menu order laid down here survives whatever order the libraries register
 * in. Lookups go through Traits, which answers with a plain row for an unknown id, so callers need
 * no null check.
 */
#include "engine/items/item_factory.h"

#include <algorithm>

#include "engine/items/item.h"
#include "engine/items/item_dlg.h"

namespace {

// The types the file format knows, for the menu; each one's library brings its own row.
ItemFactory KnownTypes() {
  ItemFactory table;
  const auto known = [&table](ItemType id, std::u16string_view name, WidgetGroup group) {
    // Without creators the row is only a placeholder: Create and CreateDialog give null for it
    // until Register fills it in.
    table.Register({.id = id, .name = name, .group = group});
  };
  known(kTextObj, u"Custom Text", WidgetGroup::kText);
  known(kTaskCount, u"Task Count", WidgetGroup::kText);
  known(kRegText, u"Registry Text", WidgetGroup::kText);
  table.Register({.id = kCalendarText, .name = u"Agenda", .group = WidgetGroup::kPim,
                  .capture = StrokeCapture::kAtPress});
  known(kCalendar, u"Calendar", WidgetGroup::kPim);
  known(kButton, u"Button", WidgetGroup::kMain);
  known(kClock, u"Clock", WidgetGroup::kMain);
  table.Register({.id = kDock, .name = u"Dock", .group = WidgetGroup::kMain, .children = ChildrenKind::kDock});
  table.Register({.id = kGrid, .name = u"Grid", .group = WidgetGroup::kMain, .children = ChildrenKind::kGrid});
  known(kImageObj, u"Image", WidgetGroup::kMain);
  known(kMeter, u"Meter", WidgetGroup::kMain);
  table.Register({.id = kNotify, .name = u"Notifier", .group = WidgetGroup::kMain, .shownWithNotifiers = true});
  known(kShortcut, u"Shortcut", WidgetGroup::kMain);
  table.Register({.id = kSlider, .name = u"Slider", .group = WidgetGroup::kMain,
                  .capture = StrokeCapture::kAtPressAndAnyMove});
  known(kContact, u"Speed Dial", WidgetGroup::kMain);
  known(kStatus, u"Status Icon", WidgetGroup::kMain);
  known(kWeatherIcon, u"Weather Icon", WidgetGroup::kMain);
  return table;
}

}  // namespace

ItemTypeRow* ItemFactory::Find(ItemType id) {
  const auto found = std::find_if(rows_.begin(), rows_.end(), [id](const ItemTypeRow& row) { return row.id == id; });
  return found == rows_.end() ? nullptr : &*found;
}

bool ItemFactory::Register(const ItemTypeRow& row) {
  // The pointer goes into rows_, so it holds only until the next push_back.
  ItemTypeRow* held = Find(row.id);
  if (!held) {
    rows_.push_back(row);
    return true;
  }
  // A trait left at its default counts as not stated, so a new row cannot reset one. The Agenda
  // row is known with kAtPress; a library row that leaves capture at kAfterDrag adds its creators
  // and the type still captures at the press.
  if (!held->createItem && !held->createDialog && (row.createItem || row.createDialog)) {
    // The traits the new row states win; the rest stay as the type was known.
    if (!row.name.empty()) held->name = row.name;
    if (row.group != WidgetGroup::kNone) held->group = row.group;
    if (row.capture != StrokeCapture::kAfterDrag) held->capture = row.capture;
    if (row.shownWithNotifiers) held->shownWithNotifiers = true;
    if (row.children != ChildrenKind::kNone) held->children = row.children;
    held->createItem = row.createItem;
    held->createDialog = row.createDialog;
    return true;
  }
  // A row that already has a creator only gets its missing one; the new row's traits are ignored,
  // and repeating a registration returns false.
  bool changed = false;
  if (!held->createItem && row.createItem) held->createItem = row.createItem, changed = true;
  if (!held->createDialog && row.createDialog) held->createDialog = row.createDialog, changed = true;
  return changed;
}

// The reference points into the table unless the id is unknown, so don't keep it across a Register
// that may append a row.
const ItemTypeRow& ItemFactory::Traits(ItemType id) const {
  static const ItemTypeRow plain;
  const auto found = std::find_if(rows_.begin(), rows_.end(), [id](const ItemTypeRow& row) { return row.id == id; });
  return found == rows_.end() ? plain : *found;
}

const ItemTypeRow& ItemFactory::TraitsOf(const Item& item) const { return Traits(item.typeId); }

bool ItemFactory::IsOfType(const Item& item, ItemType id) const { return item.typeId == id; }

std::unique_ptr<Item> ItemFactory::Create(ItemType id) const {
  const ItemTypeRow& row = Traits(id);
  // An unknown id yields the plain row, whose id is -1, so the comparison tells it from a real
  // one.
  if (row.id != id || !row.createItem) return nullptr;
  std::unique_ptr<Item> item = row.createItem();
  // TraitsOf and IsOfType go by typeId, so it is set before anyone else sees the item.
  if (item) item->typeId = id;
  return item;
}

std::unique_ptr<ItemDlg> ItemFactory::CreateDialog(ItemType id) const {
  const ItemTypeRow& row = Traits(id);
  if (row.id != id || !row.createDialog) return nullptr;
  return row.createDialog();
}

ItemFactory& ItemTypes() {
  // Built on the first call, so the known rows are in place before any library can register.
  static ItemFactory table = KnownTypes();
  return table;
}
