// CalendarScroll ("Scrollbar"): the scroll bar's images, its side, whether it shows, and whether
// the thumb's middle image repeats or stretches.
#pragma once

#include "engine/items/item_dlg.h"
#include "info/agenda/agenda_settings.h"

enum CalendarScrollRow : int {
  kScrollTopRow = 100,
  kScrollMiddleRow = 200,
  kScrollBottomRow = 300,
  kScrollUpRow = 400,
  kScrollDownRow = 500,
  kScrollRightRow = 600,
  kScrollShowRow = 700,
  kScrollTileRow = 800,
};

class CalendarScroll final : public ItemLDialog {
 public:
  explicit CalendarScroll(AgendaSettings* settings);

 protected:
  bool OnOK() override;

 private:
  AgendaSettings* settings_;
};
