/*
 * Edits a page's four gesture scripts and the choice to change pages by sliding instead. The check
 * row switches the script rows on or off, and a script row opens the editor for its script.
 */
#include "dialogs/pages/page_scripts.h"

#include <array>
#include <utility>

#include "dialogs/pages/script_rows.h"

namespace {

constexpr std::array<int, 4> kScriptRows = {kPageScriptsLeft, kPageScriptsRight, kPageScriptsUp, kPageScriptsDown};

}  // namespace

PageScripts::PageScripts(bool slideAtStart, GestureScripts scriptsAtStart)
    : LDialog(u"Gestures"), slide(slideAtStart), scripts(std::move(scriptsAtStart)) {
  AddRow(kPageScriptsSlide, u"Slide to change pages", kRowCheck);
  SetCheck(kPageScriptsSlide, slide);
  AddRow(kPageScriptsLeft, u"Slide Left Script", kRowButton);
  AddRow(kPageScriptsRight, u"Slide Right Script", kRowButton);
  AddRow(kPageScriptsUp, u"Slide Up Script", kRowButton);
  AddRow(kPageScriptsDown, u"Slide Down Script", kRowButton);
  // Comes last, as it needs the rows to exist and the check to be set.
  EnableScriptRows();
}

void PageScripts::EnableScriptRows() {
  // Switching the rows off leaves their scripts as they are.
  const bool enabled = !GetCheck(kPageScriptsSlide);
  for (const int row : kScriptRows) EnableRow(row, enabled);
}

// The pointer leads into scripts itself, not to a copy, and is null for a row without a script.
Script* PageScripts::ScriptOfRow(int row) {
  switch (row) {
    case kPageScriptsLeft:
      return &scripts.left;
    case kPageScriptsRight:
      return &scripts.right;
    case kPageScriptsUp:
      return &scripts.up;
    case kPageScriptsDown:
      return &scripts.down;
    default:
      return nullptr;
  }
}

void PageScripts::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  const int row = LOWORD(wParam);
  if (row == kPageScriptsSlide) {
    EnableScriptRows();
    return;
  }
  if (Script* steps = ScriptOfRow(row)) EditPageScript(hwnd, *steps);
}

bool PageScripts::OnOK() {
  // The slide choice is taken only now; until then the check row alone holds it.
  slide = GetCheck(kPageScriptsSlide);
  return true;
}
