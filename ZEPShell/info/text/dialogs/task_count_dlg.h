// TaskCountDlg ("Task Count"): the task count's properties. OK stores the option, the font and the
// script and sizes the item for four wide characters; it does not recount.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class TaskCount;

enum TaskCountDlgRow : int {
  kTaskRowOverdue = 100,
  kTaskRowFont = 200,
  kTaskRowTapScript = 300,
  kTaskRowHoldScript = 400,
};

class TaskCountDlg final : public ItemLDialog {
 public:
  TaskCountDlg();

  Font font;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  TaskCount* Edited() const;
};
