/*
 * Edits a status icon through rows that hold working values until OK. OnInitDialog copies the icon
 * into the rows, ApplyType fits the labels and the vibrate row to the chosen type, and OnCommand
 * calls it again after each new choice. OnOK reads the rows back, has StatusDlgError check them,
 * and only then writes the icon and calls Rebuild, so Cancel or a refused OK leaves the icon as it
 * was.
 */
#include "info/status/status_dlg.h"

#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/files/file_system.h"
#include "info/status/status.h"

namespace {

constexpr char16_t kErrorCaption[] = u"Error";
constexpr char16_t kNoVibrateImage[] = u"You must specify a vibrate image";

PathRowSpec ImageSpec() {
  return PathRowSpec{.filter = u"Images|*.bmp;*.jpg;*.gif;*.png;*.tga|All Files|*.*", .browseName = u"Graphics"};
}

}  // namespace

std::u16string StatusDlgError(int type, const std::u16string& offPath, const std::u16string& onPath,
                              const std::u16string& vibratePath) {
  // Labels come from the type's row, so a missing off picture for WiFi is reported as "wifi off".
  const StatusTypeRow& row = StatusTypeOf(type);
  if (!FileExists(offPath)) return MissingImageMessage(row.offLabel);
  if (!FileExists(onPath)) return MissingImageMessage(row.onLabel);
  // The vibrate path is checked only for being empty, not for naming an existing file.
  if (type == kStatusVolume && vibratePath.empty()) return kNoVibrateImage;
  return {};
}

StatusDlg::StatusDlg() : ItemLDialog(u"Status") {
  AddRow(kStatusTypeRow, u"Status type to display", kRowChoice);
  for (int type = 0; type < kStatusTypeCount; ++type)
    AddOption(kStatusTypeRow, std::u16string(StatusTypeOf(type).name), type);
  AddRow(kStatusOffRow, u"Disconnected Image", kRowPath);
  SetPathSpec(kStatusOffRow, ImageSpec());
  AddRow(kStatusOnRow, u"Connected Image", kRowPath);
  SetPathSpec(kStatusOnRow, ImageSpec());
  AddRow(kStatusTapScriptRow, u"Script (On Tap)", kRowButton);
  AddRow(kStatusHoldScriptRow, u"Script (On Hold)", kRowButton);
}

Status* StatusDlg::Edited() const { return dynamic_cast<Status*>(item); }

void StatusDlg::ApplyType() {
  const int type = GetChoiceIndex(kStatusTypeRow);
  const StatusTypeRow& row = StatusTypeOf(type);
  SetRowLabel(kStatusOffRow, std::u16string(row.offLabel));
  SetRowLabel(kStatusOnRow, std::u16string(row.onLabel));
  if (type == kStatusVolume) {
    // Picking the volume again must not add a second row or overwrite what was typed in the
    // present one.
    if (HasRow(kStatusVibrateRow)) return;
    AddRow(kStatusVibrateRow, u"Volume on Vibrate:", kRowPath);
    SetPathSpec(kStatusVibrateRow, ImageSpec());
    SetText(kStatusVibrateRow, rememberedVibratePath);
  } else if (HasRow(kStatusVibrateRow)) {
    // The text is saved before the row goes, because a later switch back to the volume fills the
    // new row from it.
    rememberedVibratePath = GetText(kStatusVibrateRow);
    RemoveRow(kStatusVibrateRow);
  }
}

void StatusDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const Status* status = Edited();
  if (!status) return;
  script = status->script;
  SetChoiceIndex(kStatusTypeRow, status->type);
  SetText(kStatusOffRow, status->offImagePath);
  SetText(kStatusOnRow, status->onImagePath);
  // This must precede ApplyType, which may add the vibrate row and fill it from this member.
  rememberedVibratePath = status->vibrateImagePath;
  ApplyType();
}

void StatusDlg::OnCommand(WPARAM wParam, LPARAM) {
  const int row = LOWORD(wParam);
  // A high word of 0 is a button press; both script buttons edit the same script member under
  // different entry names.
  if (HIWORD(wParam) == 0) {
    if (row == kStatusTapScriptRow && item) item->Host().EditScript(hwnd, item, script, u"");
    if (row == kStatusHoldScriptRow && item) item->Host().EditScript(hwnd, item, script, u"OnHold");
    return;
  }
  if (row == kStatusTypeRow && HIWORD(wParam) == kRowChoicePicked) ApplyType();
}

bool StatusDlg::OnOK() {
  Status* status = Edited();
  if (!status) return true;
  const int type = GetChoiceIndex(kStatusTypeRow);
  const std::u16string offPath = GetText(kStatusOffRow);
  const std::u16string onPath = GetText(kStatusOnRow);
  // Without the row the path is empty, so OK on a type other than the volume clears the icon's
  // vibrate path.
  const std::u16string vibratePath = HasRow(kStatusVibrateRow) ? GetText(kStatusVibrateRow) : std::u16string();
  if (const std::u16string error = StatusDlgError(type, offPath, onPath, vibratePath); !error.empty()) {
    foundation::dialogs::ModalMessageBox(hwnd, error.c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  status->type = type;
  status->offImagePath = offPath;
  status->onImagePath = onPath;
  status->vibrateImagePath = vibratePath;
  status->script = script;
  status->Rebuild();
  return true;
}
