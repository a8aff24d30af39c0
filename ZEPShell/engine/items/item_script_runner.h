// How widgets run their scripts and open the script editor without knowing the script engine or
// its dialogs: both are the program's (engine/shell/program.h). Without a program a run does
// nothing and an edit changes nothing.
#pragma once

#include <string_view>

#include <windows.h>

#include "engine/scripts/script_entry.h"

class Item;

// Each run works on its own copy of the steps, so a script may change its item's script.
void RunItemScript(int x, int y, Script steps, Item* source, std::u16string_view event);
bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event);
