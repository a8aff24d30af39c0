// What the text widgets' properties dialogs share: the alignment choice, the font picker, the
// script rows and the error box that keeps a dialog open.
#pragma once

#include <string_view>

#include <windows.h>

#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class Item;
class LDialog;

// "Text alignment": "Left", "Center", "Right"; the option index is the alignment.
void AddAlignmentRow(LDialog& dialog, int id);
// "Script (OnTap)", "Script (OnHold)" and, when `updateId` is not 0, "Script (OnUpdate)".
void AddScriptRows(LDialog& dialog, int tapId, int holdId, int updateId = 0);
// The font picker on `font`; true when it was confirmed.
bool PickTextFont(HWND owner, Font& font);
// Opens the script editor when `command` is one of the script rows; false for other commands.
bool EditScriptRow(HWND owner, Item* item, Script& script, int command, int tapId, int holdId, int updateId = 0);
// "Error", with the stop icon.
void ShowTextError(HWND owner, std::u16string_view message);
