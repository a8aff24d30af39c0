// CalendarDlg ("Calendar"): the month calendar's properties. The pickers and the script editor work
// on the dialog's copies; OK writes every row, the font, the colours and the script into the
// calendar, ends its browsing and rebuilds it. Nothing is validated: numbers that are not
// numbers become 0.
#pragma once

#include <cstdint>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class Calendar;

enum CalendarDlgRow : int {
  kCalFirstDay = 100,
  kCalShowMonth = 200,
  kCalOffset = 300,
  kCalName = 400,
  kCalGridlines = 500,
  kCalBackground = 600,
  kCalFont = 700,
  kCalTodayColour = 800,
  kCalWeekendColour = 900,
  kCalHorizontalSpacing = 1000,
  kCalVerticalSpacing = 1100,
  kCalScript = 1200,
  kCalShowYear = 1300,
};

class CalendarDlg final : public ItemLDialog {
 public:
  CalendarDlg();

  Script script;
  Font font;
  std::int32_t todayColour = 0;
  std::int32_t weekendColour = 0;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Calendar* Edited() const;
};
