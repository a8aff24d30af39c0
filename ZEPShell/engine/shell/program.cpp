#include "engine/shell/program.h"

#include <algorithm>

#include "engine/scripts/script_file.h"
#include "engine/shell/shell_context.h"

namespace {

Program*& Installed() {
  static Program* program = nullptr;
  return program;
}

}  // namespace

int Program::TrackMenu(HMENU menu, int x, int y) {
  return static_cast<int>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD, std::max(x, 0), std::max(y, 0), GetMainWindow(), nullptr));
}

int Program::ShowMessageBox(LPCWSTR text, LPCWSTR caption, UINT flags) {
  return MessageBox(GetMainWindow(), text, caption, flags);
}

Program& TheProgram() {
  static Program defaults;
  return Installed() ? *Installed() : defaults;
}

void SetProgram(Program* program) { Installed() = program; }

bool RunScriptFile(const std::u16string& path) {
  Script script;
  ReadScriptFile(path, script);
  if (script.empty()) return false;
  TheProgram().RunScript(script);
  return true;
}
