// SoftKeys ("SoftKeys"): whether a page shows its soft keys, their two captions and the script
// each one runs. It works on its own copies; the caller takes them back after OK.
#pragma once

#include <string>

#include "engine/scripts/script_entry.h"
#include "foundation/dialogs/list/list_dialog.h"

// One soft key of a page: its caption and the steps of its script file.
struct SoftKeySetting {
  std::u16string caption;
  Script script;

  bool operator==(const SoftKeySetting&) const = default;
};

enum SoftKeysRow : int {
  kSoftKeysShow = 100,
  kSoftKeysLeftCaption = 200,
  kSoftKeysLeftScript = 300,
  kSoftKeysRightCaption = 400,
  kSoftKeysRightScript = 500,
};

class SoftKeys final : public LDialog {
 public:
  SoftKeys(bool shown, SoftKeySetting left, SoftKeySetting right);

  bool shown;
  SoftKeySetting left;
  SoftKeySetting right;

 protected:
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
};
