// CalendarTask ("Tasks"): whether the agenda lists tasks, what a tap on a task's box does and the
// box's image.
#pragma once

#include "engine/items/item_dlg.h"
#include "info/agenda/agenda_settings.h"

enum CalendarTaskRow : int {
  kTaskShowRow = 100,
  kTaskBoxCompletesRow = 200,
  kTaskConfirmRow = 300,
  kTaskImageRow = 400,
};

class CalendarTask final : public ItemLDialog {
 public:
  explicit CalendarTask(AgendaSettings* settings);

 protected:
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  AgendaSettings* settings_;
};
