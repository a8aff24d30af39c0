#include "engine/items/item_script_runner.h"

#include <utility>

namespace {

ItemScriptRunner& Runner() {
  static ItemScriptRunner runner;
  return runner;
}

ItemScriptEditor& Editor() {
  static ItemScriptEditor editor;
  return editor;
}

}  // namespace

void SetItemScriptRunner(ItemScriptRunner runner) { Runner() = std::move(runner); }

void SetItemScriptEditor(ItemScriptEditor editor) { Editor() = std::move(editor); }

void RunItemScript(int x, int y, Script steps, Item* source, std::u16string_view event) {
  if (Runner()) Runner()(x, y, steps, source, event);
}

bool EditItemScript(HWND owner, Item* item, Script& steps, std::u16string_view event) {
  return Editor() ? Editor()(owner, item, steps, event) : false;
}
