// MonthCalendar: what scripts ask of a month calendar widget: paging its month and the date under
// a tap. The widget itself lives with the information items.
#pragma once

#include <windows.h>

#include "engine/items/item.h"

class MonthCalendar : public Item {
 public:
  // One month on, one back, or the current month whatever the configured offset.
  virtual void ShowNextMonth() = 0;
  virtual void ShowPrevMonth() = 0;
  virtual void ShowThisMonth() = 0;
  // The date of the day under a point in the item rectangle's coordinates; false off the grid.
  virtual bool DateAtPoint(int x, int y, SYSTEMTIME* out) const = 0;
};

// The item as a month calendar, or null.
inline MonthCalendar* AsMonthCalendar(Item* item) { return dynamic_cast<MonthCalendar*>(item); }
