/*
 * Edits one section of a script as a list of steps. Opening the dialog extracts the section's
 * steps from a private copy of the script; adding, editing, deleting and moving change that step
 * vector, and the list box is then rebuilt from it. A list row's index is therefore also the index
 * of its step, which the button handlers rely on. Done merges the steps into the private copy, and
 * the static entry point then hands that copy to the caller.
 */
#include "engine/scripts/editor/script_editor.h"

#include <iterator>
#include <utility>

#include "engine/scripts/commands/command_lookup.h"
#include "engine/scripts/editor/script_cmd.h"
#include "engine/scripts/script_file.h"
#include "engine/scripts/script_section.h"
#include "foundation/dialogs/framework/dialog_ids.h"
#include "foundation/dialogs/framework/modal_message_box.h"

namespace {

constexpr LPCWSTR kDeleteQuestion = u"Are you sure you want to delete this command?";

}  // namespace

ScriptEditor::ScriptEditor(Item* item)
    : CDialogWnd(kScriptEditorTemplate, kScriptEditorTemplate, kScriptEditorTemplate), item_(item) {
  okCommand = foundation::dialogs::kDoneCommand;
  cancelCommand = foundation::dialogs::kCancelCommand;
  menuBar = false;
}

// The script and event must be in place before DoModal, since OnInitDialog takes the steps from
// them. The caller's script is assigned only after Done.
bool ScriptEditor::Edit(ScriptEditor& editor, HWND owner, Script& script, std::u16string event) {
  editor.script_ = script;
  editor.event_ = std::move(event);
  if (!editor.DoModal(owner)) return false;
  script = std::move(editor.script_);
  return true;
}

void ScriptEditor::BindControls() {
  list_ = GetDlgItem(hwnd, kScriptEditorSteps);
  add_ = GetDlgItem(hwnd, kScriptEditorAdd);
  edit_ = GetDlgItem(hwnd, kScriptEditorEdit);
  delete_ = GetDlgItem(hwnd, kScriptEditorDelete);
  up_ = GetDlgItem(hwnd, kScriptEditorMoveUp);
  down_ = GetDlgItem(hwnd, kScriptEditorMoveDown);
}

void ScriptEditor::OnInitDialog() {
  AddAnchor(list_, kAnchorFill);
  for (HWND button : {add_, edit_, delete_, up_, down_}) AddAnchor(button, kAnchorRight);
  CreateMenuBar(module, foundation::dialogs::kDoneCancelMenu, 0, 0);
  steps_ = SectionSteps(script_, event_);
  ShowSteps(LB_ERR);
}

// Rebuilds the whole list from steps_ and selects the given row; LB_ERR is -1 and leaves no row
// selected.
void ScriptEditor::ShowSteps(int selected) {
  SendMessage(list_, LB_RESETCONTENT, 0, 0);
  for (const ScriptEntry& step : steps_) {
    const char16_t* name = ScriptCommandName(step.commandId, kAnyItemType);
    // A command without a name still gets an empty row; skipping it would shift the later rows
    // away from their steps.
    SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name ? name : u""));
  }
  SendMessage(list_, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  // Setting the selection from code sends no LBN_SELCHANGE, so the buttons are updated here
  // directly.
  UpdateButtons();
}

// Any index returned lies within steps_, so callers need to check only for LB_ERR before using it.
int ScriptEditor::SelectedStep() const {
  const int selected = static_cast<int>(SendMessage(list_, LB_GETCURSEL, 0, 0));
  return selected >= 0 && selected < static_cast<int>(steps_.size()) ? selected : LB_ERR;
}

// Up needs a step before the selected one and Down a step after it: with three steps, row 0 can
// only go down and row 2 only up.
void ScriptEditor::UpdateButtons() {
  const int selected = SelectedStep();
  const bool any = selected != LB_ERR;
  EnableWindow(edit_, any);
  EnableWindow(delete_, any);
  EnableWindow(up_, any && selected > 0);
  EnableWindow(down_, any && selected + 1 < static_cast<int>(steps_.size()));
}

// The dialog gets copies of the step's fields, and the step is replaced only on Done.
bool ScriptEditor::EditStep(ScriptEntry& step) {
  ScriptCmd command(item_);
  command.commandId = step.commandId;
  command.argument = step.argument;
  if (!command.DoModal(hwnd)) return false;
  step = ScriptEntry{command.commandId, command.argument};
  return true;
}

// The new step goes to the end whichever row is selected, and the selection stays where it was.
// Cancelling adds nothing.
void ScriptEditor::AddStep() {
  ScriptEntry step{0, {}};
  if (!EditStep(step)) return;
  steps_.push_back(std::move(step));
  ShowSteps(SelectedStep());
}

void ScriptEditor::EditSelected() {
  const int selected = SelectedStep();
  if (selected == LB_ERR) return;
  ScriptEntry& step = steps_[static_cast<std::size_t>(selected)];
  ScriptEntry edited = step;
  if (EditStep(edited)) step = std::move(edited);
  // Runs after a cancelled edit as well, so the selection is cleared either way.
  ShowSteps(LB_ERR);
}

void ScriptEditor::DeleteSelected() {
  const int selected = SelectedStep();
  if (selected == LB_ERR) return;
  const int answer =
      foundation::dialogs::ModalMessageBox(hwnd, kDeleteQuestion, u"Confirm Delete", MB_YESNO | MB_ICONQUESTION);
  if (answer != IDYES) return;
  steps_.erase(std::next(steps_.begin(), selected));
  ShowSteps(LB_ERR);
}

void ScriptEditor::MoveSelected(int step) {
  const int selected = SelectedStep();
  const int target = selected + step;
  // LB_ERR needs its own test: moving down from it gives -1 + 1 = 0, which would pass as a valid
  // target.
  if (selected == LB_ERR || target < 0 || target >= static_cast<int>(steps_.size())) return;
  std::swap(steps_[static_cast<std::size_t>(selected)], steps_[static_cast<std::size_t>(target)]);
  // The selection follows the moved step, so pressing the button again moves the same step
  // further.
  ShowSteps(target);
  PostMessage(hwnd, WM_COMMAND, MAKEWPARAM(kScriptEditorSteps, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list_));
}

void ScriptEditor::OnCommand(WPARAM wParam, LPARAM) {
  const int control = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (control == kScriptEditorSteps) {
    if (code == LBN_SELCHANGE) UpdateButtons();
    return;
  }
  if (code != BN_CLICKED) return;
  switch (control) {
    case kScriptEditorAdd: AddStep(); break;
    case kScriptEditorEdit: EditSelected(); break;
    case kScriptEditorDelete: DeleteSelected(); break;
    case kScriptEditorMoveUp: MoveSelected(-1); break;
    case kScriptEditorMoveDown: MoveSelected(1); break;
    default: break;
  }
}

bool ScriptEditor::OnOK() {
  // Until this point the edits exist only in steps_, so closing the dialog with Cancel loses them
  // and nothing else.
  script_ = MergeSection(script_, event_, steps_);
  return true;
}

bool EditScriptFile(const std::u16string& path, HWND owner) {
  Script script;
  ReadScriptFile(path, script);
  ScriptEditor editor(nullptr);
  // The empty event selects the tap section. Returning here on Cancel, before the write, is what
  // leaves the file untouched.
  if (!ScriptEditor::Edit(editor, owner, script, std::u16string())) return false;
  WriteScriptFile(path, script);
  return true;
}
