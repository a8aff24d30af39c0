// DayAgenda: what scripts ask of an agenda widget: showing one chosen date or following the
// current day again, and opening the entry under a tap. The widget itself lives with the
// information items.
#pragma once

#include <windows.h>

#include "engine/items/item.h"

class DayAgenda : public Item {
 public:
  // Shows that one date until RestoreDate.
  virtual void SetDate(const SYSTEMTIME& date) = 0;
  // Follows the current day again.
  virtual void RestoreDate() = 0;
  // Opens the appointment or task drawn at the point, in the coordinates its tap script is given,
  // in the PIM program of "PIM Type"; nothing when no entry is there.
  virtual void OpenEntryAt(int x, int y) = 0;
};

// The item as an agenda, or null.
inline DayAgenda* AsDayAgenda(Item* item) { return dynamic_cast<DayAgenda*>(item); }
