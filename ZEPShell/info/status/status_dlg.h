// StatusDlg ("Status"): the status icon's properties. The type, the off and on pictures (their
// labels follow the type), the vibrate picture while the type is the volume, and two scripts; only
// OK writes them into the icon and rebuilds it.
#pragma once

#include <string>

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"

class Status;

enum StatusDlgRow : int {
  kStatusTypeRow = 100,
  kStatusOffRow = 200,
  kStatusOnRow = 300,
  kStatusVibrateRow = 400,
  kStatusTapScriptRow = 500,
  kStatusHoldScriptRow = 600,
};

// What OK refuses, in the order it checks; empty when the rows are acceptable.
std::u16string StatusDlgError(int type, const std::u16string& offPath, const std::u16string& onPath,
                              const std::u16string& vibratePath);

class StatusDlg final : public ItemLDialog {
 public:
  StatusDlg();

  Script script;
  // The vibrate row's text while the row is away.
  std::u16string rememberedVibratePath;

  // Labels the picture rows for the chosen type; adds or removes the vibrate row.
  void ApplyType();

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Status* Edited() const;
};
