// AgendaSettings: the copy of an agenda's settings that its properties dialog and the dialog's
// pages edit; only the dialog's OK writes it back. The name and the hold menu switch are edited in
// the dialog's own rows and are not part of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/dialogs/list/list_rows.h"
#include "foundation/fonts/font.h"
#include "info/agenda/calendar_text.h"

struct AgendaSettings {
  std::int32_t titleAlignment = 0;
  Font dayTitleFont;
  Font timeFont;
  Font subjectFont;
  Font locationFont;
  Font taskFont;
  Font overdueFont;
  std::int32_t titleStyle = 0;
  std::int32_t appointmentStyle = 0;
  std::int32_t dayCount = 0;
  std::uint8_t reserved1 = 0;
  std::int32_t separatorColour = 0;
  bool autoSize = false;
  std::int32_t fixedWidth = 0;
  std::int32_t fixedHeight = 0;
  bool spaceBetween = false;
  bool scrollBarRight = false;
  bool showTasks = false;
  bool showAppointments = false;
  std::uint8_t reserved2 = 0;
  bool showScrollBar = false;
  std::array<std::u16string, kAgendaImageCount> imagePaths;
  bool confirmCompletion = false;
  bool boxDoesNotComplete = false;
  bool tileMiddle = false;

  static AgendaSettings Of(const CalendarText& agenda);
  void ApplyTo(CalendarText& agenda) const;
};

// A number as the pages' text rows show it.
std::u16string DecimalText(std::int32_t value);

// The browse options of every image row of the agenda's pages.
PathRowSpec AgendaImageSpec();
