// CalendarFonts ("Fonts"): the agenda's six fonts and its separator colour, each edited in its
// picker on the page's own copies, which OK hands back.
#pragma once

#include <array>
#include <cstdint>

#include "engine/items/item_dlg.h"
#include "foundation/fonts/font.h"
#include "info/agenda/agenda_settings.h"

enum CalendarFontsRow : int {
  kFontsDayTitleRow = 100,
  kFontsSubjectRow = 200,
  kFontsTimeRow = 300,
  kFontsLocationRow = 400,
  kFontsTaskRow = 500,
  kFontsOverdueRow = 600,
  kFontsSeparatorRow = 700,
};

class CalendarFonts final : public ItemLDialog {
 public:
  explicit CalendarFonts(AgendaSettings* settings);

  // Runs the font picker on `font`; it changes only on OK.
  void EditFont(Font& font);

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  AgendaSettings* settings_;
  // In row order: day title, subject, time, location, task, overdue task.
  std::array<Font, 6> fonts_;
  std::int32_t separatorColour_;
};
