// What the PIM programs' windows say about an item, line by line, in the device's date and time
// formats ("12/17/2026", "9:00 AM").
#pragma once

#include <string>
#include <vector>

#include "pim/model/display_command.h"
#include "pim/store/pim_item.h"

namespace standins {

inline constexpr char16_t kItemNotFound[] = u"Item not found";

// An item as the object model gave it: its fields, and whether it is one of a series.
struct ShownItem {
  ce::pim::PimItem item;
  bool recurring = false;
};

// Subject; "All day: <date>" or "<date> <start> - <end>"; "Location: ..." when it has one;
// "Recurring" for one of a series.
std::vector<std::u16string> AppointmentLines(const ShownItem& shown);
// Subject; "Start: <date>" and "Due: <date>" ("None" without); "Status: Active" or "Complete".
std::vector<std::u16string> TaskLines(const ce::pim::PimItem& task);
// The name; each number with its kind ("Mobile: 555-0101").
std::vector<std::u16string> ContactLines(const ce::pim::PimItem& contact);

// A new item's editor: its heading ("New Appointment", "New Task"), the subject field (empty),
// then the preset times as the view shows them.
inline constexpr int kEditorField = 1;
std::vector<std::u16string> EditorLines(const ce::pim::PimItem& item);

}  // namespace standins
