/*
 * Edits one task count through copies. Opening loads the item's option, font and script into the
 * rows and the dialog's own fields, the button rows change only those fields, and OK writes them
 * back and resizes the item. If the edited item is not a task count, nothing is loaded and OK
 * stores nothing.
 */
#include "info/text/dialogs/task_count_dlg.h"

#include "info/text/dialogs/text_dialog_rows.h"
#include "info/text/task_count.h"

TaskCountDlg::TaskCountDlg() : ItemLDialog(u"Task Count") {
  AddRow(kTaskRowOverdue, u"Include overdue tasks", kRowCheck);
  AddRow(kTaskRowFont, u"Font", kRowButton);
  AddScriptRows(*this, kTaskRowTapScript, kTaskRowHoldScript);
}

TaskCount* TaskCountDlg::Edited() const { return dynamic_cast<TaskCount*>(item); }

void TaskCountDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const TaskCount* count = Edited();
  if (!count) return;
  SetCheck(kTaskRowOverdue, count->includeOverdue != 0);
  font = count->font;
  script = count->script;
}

void TaskCountDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  const int command = LOWORD(wParam);
  if (command == kTaskRowFont) {
    PickTextFont(hwnd, font);
    return;
  }
  EditScriptRow(hwnd, item, script, command, kTaskRowTapScript, kTaskRowHoldScript);
}

bool TaskCountDlg::OnOK() {
  TaskCount* count = Edited();
  if (!count) return true;
  count->includeOverdue = GetCheck(kTaskRowOverdue) ? 1 : 0;
  count->script = script;
  count->font = font;
  SIZE size{0, 0};
  // A failed measurement counts as a zero size, which collapses the rectangle onto its left top
  // corner.
  if (!count->font.GetTextExtent(u"WWWW", size)) size = SIZE{0, 0};
  count->rect.right = count->rect.left + size.cx;
  count->rect.bottom = count->rect.top + size.cy;
  return true;
}
