// How widgets run their scripts and open the script editor without knowing the script engine or
// its dialogs: the program installs both at start. Until then a run does nothing and an edit
// changes nothing.
#pragma once

#include <functional>
#include <string_view>

#include <windows.h>

#include "engine/scripts/script_entry.h"

class Item;

// Runs the section of `event` (the tap section when empty) at (x, y) with `source` as the item
// whose script runs (none for the Enter key).
using ItemScriptRunner =
    std::function<void(int x, int y, const Script& steps, Item* source, std::u16string_view event)>;
// Edits the section of `event` of `steps` for `item` in a dialog owned by `owner`; true on OK.
using ItemScriptEditor = std::function<bool(HWND owner, Item* item, Script& steps, std::u16string_view event)>;

void SetItemScriptRunner(ItemScriptRunner runner);
void SetItemScriptEditor(ItemScriptEditor editor);

// Each run works on its own copy of the steps, so a script may change its item's script.
void RunItemScript(int x, int y, Script steps, Item* source, std::u16string_view event);
bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event);
