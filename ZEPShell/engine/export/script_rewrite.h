// A script file's text as a theme file carries it: the steps that parse, each on its own line,
// with every sound the script plays moved to the theme's "_Sounds" folder.
#pragma once

#include <string>
#include <vector>

#include "engine/scripts/script_entry.h"

// The 8-bit text (lines ending "\r\n") of `script` with each "PlaySound:" argument replaced by
// "[Path2]\_Sounds\" + its file name; the arguments as written are appended to `sounds`.
std::string ExportScriptText(const Script& script, std::vector<std::u16string>& sounds);
