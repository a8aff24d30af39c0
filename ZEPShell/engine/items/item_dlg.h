// ItemDlg: what the item factory's dialog creators make, the properties dialog of one item;
// ItemLDialog: the list dialog every widget's properties dialog is built on.
#pragma once

#include <string>
#include <utility>

#include "foundation/dialogs/list/list_dialog.h"

class Item;

class ItemDlg {
 public:
  virtual ~ItemDlg() = default;
  // Runs the dialog over `parent`; true when it ended with OK.
  virtual bool DoModal(HWND parent) = 0;

  // The item the dialog edits; the opener sets it before DoModal.
  Item* item = nullptr;
};

class ItemLDialog : public LDialog, public ItemDlg {
 public:
  explicit ItemLDialog(std::u16string title) : LDialog(std::move(title)) {}
  bool DoModal(HWND parent) override { return CDialogWnd::DoModal(parent); }
};
