/*
 * Holds the engine's access to the installed Program and the default menu and message box over the
 * main window. Requests go through TheProgram(), so a script file read here runs in whichever
 * program is installed at that moment.
 */
#include "engine/shell/program.h"

#include <algorithm>

#include "engine/scripts/script_file.h"
#include "engine/shell/shell_context.h"
#include "foundation/dialogs/framework/modal_loop.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

// Returns a reference to the one pointer, so SetProgram can assign through it.
Program*& Installed() {
  static Program* program = nullptr;
  return program;
}

}  // namespace

int Program::TrackMenu(HMENU menu, int x, int y) {
  // While modal loops are closing no menu opens, and the caller gets 0 as if nothing was chosen.
  if (foundation::dialogs::ModalLoop::Closing()) return 0;
  const foundation::dialogs::ModalLoop loop;
  // The engine speaks in the main window's client coordinates; the menu opens on the screen.
  POINT at{std::max(x, 0), std::max(y, 0)};
  const HWND owner = GetMainWindow();
  // Without a main window the point is used as screen coordinates unchanged.
  if (owner) ClientToScreen(owner, &at);
  return static_cast<int>(TrackPopupMenuEx(menu, TPM_RETURNCMD, at.x, at.y, owner, nullptr));
}

int Program::ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT flags) {
  return foundation::dialogs::ModalMessageBox(GetMainWindow(), text, caption, flags);
}

Program& TheProgram() {
  static Program defaults;
  return Installed() ? *Installed() : defaults;
}

void SetProgram(Program* program) { Installed() = program; }

bool RunScriptFile(const std::u16string& path) {
  Script script;
  ReadScriptFile(path, script);
  // An empty script never reaches the program.
  if (script.empty()) return false;
  TheProgram().RunScript(script);
  return true;
}
