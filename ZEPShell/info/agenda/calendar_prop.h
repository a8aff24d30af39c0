// CalendarProp ("Calendar"): what the agenda lists and how: days, spacing, the date titles' style
// and alignment, and the appointment layout with a preview of it.
#pragma once

#include "engine/items/item_dlg.h"
#include "foundation/fonts/font.h"
#include "info/agenda/agenda_settings.h"

enum CalendarPropRow : int {
  kPropDaysRow = 100,
  kPropSpaceRow = 200,
  kPropTitleStyleRow = 300,
  kPropStyleRow = 600,
  kPropPreviewRow = 700,
  kPropAlignmentRow = 800,
  kPropShowAppointmentsRow = 900,
};

class CalendarProp final : public ItemLDialog {
 public:
  explicit CalendarProp(AgendaSettings* settings);

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
  void DrawCustomRow(int id, const DRAWITEMSTRUCT& draw) override;

 private:
  AgendaSettings* settings_;
  Font timeFont_;
  Font subjectFont_;
  Font locationFont_;
};
