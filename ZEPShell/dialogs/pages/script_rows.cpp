/*
 * Hands the caller's own steps to a script editor that lives for one call.
 */
#include "dialogs/pages/script_rows.h"

#include "engine/scripts/editor/script_editor.h"

void EditPageScript(HWND owner, Script& steps) {
  ScriptEditor editor(nullptr);
  ScriptEditor::Edit(editor, owner, steps, std::u16string());
}
