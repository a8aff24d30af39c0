// The contact chooser's window: a full-screen modal dialog with one list of rows, the first one
// selected; the pen and the d-pad select, Enter or the "Select" soft key picks the selected row,
// Escape or "Cancel" gives up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace ce::pim {

enum class ChooserOutcome { kChosen, kCancelled, kFailed };

struct ChooserResult {
  ChooserOutcome outcome = ChooserOutcome::kFailed;
  int row = -1;  // the row picked
};

// Runs the dialog owned by `owner` (disabled until it ends) and returns when it has ended.
ChooserResult RunChooserDialog(HWND owner, std::u16string_view title, const std::vector<std::u16string>& rows);

}  // namespace ce::pim
