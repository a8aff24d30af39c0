// What the dialog manager keeps for each dialog window beside its extra bytes: its font and
// dialog units, the default button's id, and how a modal dialog ended.
#pragma once

#include <memory>

#include "ce/dialog.h"
#include "dialogs/dialog_units.h"

namespace ce::dialogs {

struct DialogState {
  HFONT font = nullptr;
  bool owns_font = false;
  BaseUnits units;
  WORD default_id = IDOK;
  HWND last_focus = nullptr;
  bool modal = false;
  // The window a modal dialog's loop disabled, enabled again when the dialog ends.
  HWND disabled_owner = nullptr;
  bool ended = false;
  INT_PTR result = 0;

  ~DialogState();
};

// Registered when the dialog window is created and dropped when it is destroyed.
std::shared_ptr<DialogState> AddDialogState(HWND dialog);
std::shared_ptr<DialogState> FindDialogState(HWND dialog);
void RemoveDialogState(HWND dialog);

}  // namespace ce::dialogs
