/*
 * Holds up the calling thread for a script's delay, and passes a quit request to the program
 * object.
 */
#include <windows.h>

#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/program.h"

void DelayCommand(int, int, std::u16string& argument, std::int32_t) { Sleep(DelayMilliseconds(argument)); }

void QuitCommand(int, int, std::u16string&, std::int32_t) {
  TheProgram().Quit();
}
