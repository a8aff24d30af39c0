// Running scripts: one section of a script's steps, each handed to its command's handler with a
// screen position, the step's argument and the command id.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/scripts/script_command_table.h"
#include "engine/scripts/script_entry.h"

class Item;

// A command's handler: (x, y, the step's argument, command id). The argument is the run's own
// copy, which the handler may change without touching the script.
using ScriptCommandHandler = void (*)(int x, int y, std::u16string& argument, std::int32_t id);
using ScriptHandlerTable = std::array<ScriptCommandHandler, kScriptCommandCount>;

// Runs the section of `event`: an empty event runs the steps before the first label; a named one
// the steps after the first label of exactly that name, up to the next label. Sets the run context
// first (source item, launch animation on, white launch colour). Runs on the UI thread: called on
// any other thread, it posts the run there (without the source item, which may be gone by then)
// and returns at once.
void RunScript(int x, int y, Script script, Item* source, std::u16string event);

// The same run on the calling thread with the handlers of `table`.
void RunScriptSteps(const ScriptHandlerTable& table, int x, int y, const Script& script, Item* source,
                    const std::u16string& event);
