// LDialog's answers to taps on its rows: toggles, radio groups, the option picker and the value
// editor.
#include <commctrl.h>

#include "foundation/dialogs/editor/edit_dialog.h"
#include "foundation/dialogs/list/list_dialog.h"

// The selection mark is used directly as an index into rows, so list items and rows must stay in
// the same order. A mark of -1 (nothing selected) or one past the end is ignored, as is a disabled
// row.
void LDialog::Tap() {
  const auto mark = static_cast<int>(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0));
  if (mark < 0 || mark >= static_cast<int>(rows.size())) return;
  LDialogRow& row = *rows[static_cast<std::size_t>(mark)];
  if (!row.enabled) return;
  switch (row.kind) {
    case kRowButton:
      PostRowCommand(row.id, 0);
      break;
    case kRowChoice:
      PickOption(row);
      break;
    case kRowText:
    case kRowPath:
      EditRow(row);
      break;
    case kRowCustomAction:
      EditCustomRow(row.id, std::get<std::u16string>(row.value));
      InvalidateRect(list, nullptr, FALSE);
      break;
    case kRowCheck:
    case kRowRadio:
      if (row.kind == kRowCheck) {
        row.value = !std::get<bool>(row.value);
      } else {
        // Clearing comes first because it also unchecks the tapped row. Tapping a radio that is
        // already on therefore leaves it on.
        ClearRadioGroup(rows, static_cast<std::size_t>(mark));
        row.value = true;
      }
      InvalidateRect(list, nullptr, FALSE);
      // The new value is already stored here, so a caller can read it once DoModal returns.
      if (closeOnPick) EndDialog(hwnd, IDOK);
      PostRowCommand(row.id, 0);
      break;
    default:
      break;
  }
}

// Shows the options as radio rows of a nested LDialog, with the option's index as row id. None has
// a header, so they form the group "" and the checked id is the new index: checking the third
// option gives 2.
void LDialog::PickOption(LDialogRow& row) {
  auto& choice = std::get<ChoiceValue>(row.value);
  LDialog picker(row.label);
  for (std::size_t i = 0; i < choice.options.size(); ++i) {
    picker.AddRow(static_cast<int>(i), choice.options[i].text, kRowRadio);
  }
  if (choice.HasSelection()) picker.SetCheck(choice.selected, true);
  picker.closeOnPick = true;
  // With no options GetCheckedRadio would answer 0, an index without an option, so selected is
  // left alone.
  if (!picker.DoModal(hwnd) || choice.options.empty()) return;
  choice.selected = picker.GetCheckedRadio(u"");
  InvalidateRect(list, nullptr, FALSE);
  PostRowCommand(row.id, kRowChoicePicked);
}

void LDialog::EditRow(LDialogRow& row) {
  // Tap sends only text and path rows here, so exactly one of the two pointers is set. Later
  // branches rely on that.
  auto* path = std::get_if<PathValue>(&row.value);
  auto* text = std::get_if<std::u16string>(&row.value);
  EDialog editor(row.label, path ? path->path : *text, path != nullptr);
  if (path) {
    const PathRowSpec& spec = path->spec;
    editor.browseRequest.filter = spec.filter.c_str();
    editor.browseRequest.rememberedFolder = spec.browseName.c_str();
    editor.browseRequest.showThumbnails = spec.showThumbnails;
    editor.browseRequest.acceptFolders = spec.acceptFolders;
    editor.browseRequest.offerInstalledPrograms = spec.offerInstalledPrograms;
    editor.browseRequest.offerApplets = spec.offerApplets;
    editor.folderMode = spec.folderMode;
    editor.registryMode = spec.registryMode;
  }
  // Cancelling leaves the row's value as it was and posts nothing.
  if (!editor.DoModal(hwnd)) return;
  if (path) {
    path->path = editor.GetText();
  } else {
    *text = editor.GetText();
  }
  InvalidateRect(list, nullptr, FALSE);
  PostRowCommand(row.id, kRowTextEdited);
}
