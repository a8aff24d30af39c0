// The script rows of the page dialogs: each edits the steps of one page script file, for no item.
#pragma once

#include <windows.h>

#include "engine/scripts/script_entry.h"

// Edits the steps before the first event label of `steps` in the script editor over `owner`;
// `steps` changes only when the editor is confirmed.
void EditPageScript(HWND owner, Script& steps);
