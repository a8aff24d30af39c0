// MeterDlg ("Meter"): the meter's properties. Style, kind, the storage device and what to show of
// it, the layout page of the style chosen, the font and the two scripts; the pages, the font picker
// and the script editor work on the dialog's copies, and only OK writes them into the meter and
// rebuilds it.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"
#include "info/meter/meter_layout_pages.h"

class Meter;

enum MeterDlgRow : int {
  kMeterStyleRow = 100,
  kMeterTypeRow = 200,
  kMeterDeviceRow = 300,
  kMeterDisplayRow = 400,
  kMeterLayoutRow = 500,
  kMeterFontRow = 600,
  kMeterTapScriptRow = 700,
  kMeterHoldScriptRow = 800,
};

class MeterDlg final : public ItemLDialog {
 public:
  MeterDlg();

  Font font;
  Script script;
  MeterLayout layout;
  // The entries of "Device to Monitor": "My Device" and the cards inserted when the dialog was made.
  int deviceCount = 0;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Meter* Edited() const;
  void EnableStorageRows();
  void OpenLayoutPage();
};
