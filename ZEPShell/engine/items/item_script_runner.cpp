/*
 * Forwards script runs and script edits to the object TheProgram() returns, handing back the
 * edit's result unchanged.
 */
#include "engine/items/item_script_runner.h"

#include "engine/shell/program.h"

void RunItemScript(int x, int y, Script steps, Item* source, std::u16string_view event) {
  TheProgram().RunItemScript(x, y, steps, source, event);
}

bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event) {
  return TheProgram().EditItemScript(owner, item, steps, event);
}
