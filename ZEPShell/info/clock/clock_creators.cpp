#include "info/clock/clock_creators.h"

#include "info/clock/clock.h"
#include "info/clock/clock_dlg.h"

std::unique_ptr<Item> CreateClock() { return std::make_unique<Clock>(); }

std::unique_ptr<ItemDlg> CreateClockDlg() { return std::make_unique<ClockDlg>(); }
