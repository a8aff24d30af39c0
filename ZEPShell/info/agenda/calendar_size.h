// CalendarSize ("Size"): whether the agenda follows its container and its content, or the fixed
// size given here.
#pragma once

#include "engine/items/item_dlg.h"
#include "info/agenda/agenda_settings.h"

enum CalendarSizeRow : int {
  kSizeAutoRow = 100,
  kSizeWidthRow = 200,
  kSizeHeightRow = 300,
};

class CalendarSize final : public ItemLDialog {
 public:
  explicit CalendarSize(AgendaSettings* settings);

 protected:
  bool OnOK() override;

 private:
  AgendaSettings* settings_;
};
