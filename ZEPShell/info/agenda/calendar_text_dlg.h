// CalendarTextDlg ("Agenda"): the agenda's properties. Its rows edit the name and the hold menu
// switch and open the five pages and the script editor; the pages and the editor work on the
// dialog's copies, and only OK writes them into the agenda.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "info/agenda/agenda_settings.h"

class CalendarText;

enum CalendarTextDlgRow : int {
  kAgendaCalendarRow = 100,
  kAgendaFontsRow = 200,
  kAgendaSizeRow = 300,
  kAgendaScrollRow = 400,
  kAgendaTasksRow = 500,
  kAgendaScriptRow = 600,
  kAgendaNameRow = 700,
  kAgendaHoldMenuRow = 800,
};

class CalendarTextDlg final : public ItemLDialog {
 public:
  CalendarTextDlg();

  AgendaSettings settings;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  CalendarText* Edited() const;
};

// Shows a validation message over `owner` (caption "Error", error icon).
void ShowAgendaError(HWND owner, const char16_t* message);
