/*
 * Connects the three text widgets to the item factory. Each Register function adds one entry with
 * the type's id, its name, its group and two plain functions, one making the item and one making
 * its properties dialog. Nothing is created at registration; the factory calls these functions
 * later and the caller owns the result.
 */
#include "info/text/text_obj_creators.h"

#include "engine/items/item_factory.h"
#include "info/text/dialogs/reg_text_dlg.h"
#include "info/text/dialogs/task_count_dlg.h"
#include "info/text/dialogs/text_obj_dlg.h"
#include "info/text/reg_text.h"
#include "info/text/task_count.h"
#include "info/text/text_obj.h"

// Returns an item with its defaults only; its owner, rectangle and text are filled in afterwards.
std::unique_ptr<Item> CreateTextObj() { return std::make_unique<TextObj>(); }

std::unique_ptr<ItemDlg> CreateTextObjDlg() { return std::make_unique<TextObjDlg>(); }

std::unique_ptr<Item> CreateRegText() { return std::make_unique<RegText>(); }

std::unique_ptr<ItemDlg> CreateRegTextDlg() { return std::make_unique<RegTextDlg>(); }

std::unique_ptr<Item> CreateTaskCount() { return std::make_unique<TaskCount>(); }

std::unique_ptr<ItemDlg> CreateTaskCountDlg() { return std::make_unique<TaskCountDlg>(); }

void RegisterTextObjType(ItemFactory& table) {
  // Designated initialisers must keep the order in which the struct declares its members.
  table.Register({.id = kTextObj,
                  .name = u"Custom Text",
                  .group = WidgetGroup::kText,
                  .createItem = CreateTextObj,
                  .createDialog = CreateTextObjDlg});
}

void RegisterRegTextType(ItemFactory& table) {
  table.Register({.id = kRegText,
                  .name = u"Registry Text",
                  .group = WidgetGroup::kText,
                  .createItem = CreateRegText,
                  .createDialog = CreateRegTextDlg});
}

void RegisterTaskCountType(ItemFactory& table) {
  table.Register({.id = kTaskCount,
                  .name = u"Task Count",
                  .group = WidgetGroup::kText,
                  .createItem = CreateTaskCount,
                  .createDialog = CreateTaskCountDlg});
}
