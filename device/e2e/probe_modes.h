// The dialog probe's modes, one per acceptance scenario; each returns the program's exit code.
#pragma once

namespace probe {

int RunForm();
int RunControls();
int RunViews();

}  // namespace probe
