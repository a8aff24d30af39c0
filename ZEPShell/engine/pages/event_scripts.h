// The theme and page event scripts the author page menu's "Scripts" submenu edits.
#pragma once

#include <string>

bool IsEventScriptCommand(int command);
// The script file of the command: "EnterPage.script" and "LeavePage.script" in the page folder,
// the others in the theme folder. `themeFolder` ends with "\".
std::u16string EventScriptPath(int command, const std::u16string& themeFolder, const std::u16string& pageFolder);
