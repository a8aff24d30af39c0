#include <windows.h>

#include "engine/kernel/kernel.h"
#include "engine/scripts/commands/command_arguments.h"
#include "engine/scripts/commands/script_handlers.h"
#include "engine/shell/shell_context.h"

void DelayCommand(int, int, std::u16string& argument, std::int32_t) { Sleep(DelayMilliseconds(argument)); }

void QuitCommand(int, int, std::u16string&, std::int32_t) {
  RequestQuit();
  if (const HWND window = GetMainWindow()) PostMessage(window, WM_CLOSE, 0, 0);
}
