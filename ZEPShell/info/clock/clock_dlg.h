// ClockDlg ("Clock"): the clock's properties. Face type, time zone, the layout page of the face
// type and the tap script; every edit is on copies, and only OK writes them into the clock and
// rebuilds it.
#pragma once

#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "info/clock/clock_layout.h"

class Clock;

class ClockDlg : public ItemLDialog {
 public:
  ClockDlg();

  AnalogClockLayout analog;
  DigitalClockLayout digital;
  std::u16string digitImageFolder;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Clock* EditedClock() const;
};
