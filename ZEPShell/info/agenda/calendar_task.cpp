/*
 * Edits how the agenda treats tasks; OnInitDialog fills the rows from the settings and OnOK stores
 * them back.
 */
#include "info/agenda/calendar_task.h"

CalendarTask::CalendarTask(AgendaSettings* settings) : ItemLDialog(u"Tasks"), settings_(settings) {
  AddRow(kTaskShowRow, u"Show Tasks", kRowCheck);
  AddRow(kTaskBoxCompletesRow, u"Tap on box completes task", kRowCheck);
  AddRow(kTaskConfirmRow, u"Confirm completion", kRowCheck);
  AddRow(kTaskImageRow, u"Checkbox Image:", kRowPath);
  SetPathSpec(kTaskImageRow, AgendaImageSpec());
}

void CalendarTask::OnInitDialog() {
  LDialog::OnInitDialog();
  SetCheck(kTaskShowRow, settings_->showTasks);
  // The setting holds the opposite of what the row asks, so it is inverted here and again in OnOK;
  // with only one of the two, confirming an unchanged page would flip it.
  SetCheck(kTaskBoxCompletesRow, !settings_->boxDoesNotComplete);
  SetCheck(kTaskConfirmRow, settings_->confirmCompletion);
  SetText(kTaskImageRow, settings_->imagePaths[kCheckBox]);
}

bool CalendarTask::OnOK() {
  settings_->showTasks = GetCheck(kTaskShowRow);
  settings_->boxDoesNotComplete = !GetCheck(kTaskBoxCompletesRow);
  settings_->confirmCompletion = GetCheck(kTaskConfirmRow);
  settings_->imagePaths[kCheckBox] = GetText(kTaskImageRow);
  return true;
}
