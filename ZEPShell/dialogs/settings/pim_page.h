// PIMPage: the "PIM Setup" settings page: which program the agenda and the calendar open.
#pragma once

#include "foundation/dialogs/list/list_dialog.h"

inline constexpr int kPimApplicationRow = 100;

class PIMPage final : public LDialog {
 public:
  PIMPage();

  // Stores the chosen program's index as "PIM Type"; always true.
  bool OnOK() override;
};
