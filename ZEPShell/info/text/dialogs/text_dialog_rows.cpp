/*
 * Builds and serves the rows that the text dialogs have in common. A dialog adds its rows with one
 * set of functions while it is constructed, then passes its commands to the others, which work on
 * the dialog's own font and script. The row ids must therefore be the same in both places.
 */
#include "info/text/dialogs/text_dialog_rows.h"

#include <string>

#include "engine/items/item.h"
#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/list/list_dialog.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "info/text/text_object.h"

void AddAlignmentRow(LDialog& dialog, int id) {
  dialog.AddRow(id, u"Text alignment", kRowChoice);
  dialog.AddOption(id, u"Left", kTextAlignLeft);
  dialog.AddOption(id, u"Center", kTextAlignCenter);
  dialog.AddOption(id, u"Right", kTextAlignRight);
}

void AddScriptRows(LDialog& dialog, int tapId, int holdId, int updateId) {
  dialog.AddRow(tapId, u"Script (OnTap)", kRowButton);
  dialog.AddRow(holdId, u"Script (OnHold)", kRowButton);
  if (updateId != 0) dialog.AddRow(updateId, u"Script (OnUpdate)", kRowButton);
}

bool PickTextFont(HWND owner, Font& font) {
  CFontDlg picker;
  picker.SetFont(font);
  // A cancelled picker leaves `font` as it was.
  if (!picker.DoModal(owner)) return false;
  picker.GetFont(font);
  return true;
}

bool EditScriptRow(HWND owner, Item* item, Script& script, int command, int tapId, int holdId, int updateId) {
  std::u16string_view event;
  if (command == tapId) {
    event = u"";
  } else if (command == holdId) {
    event = kEventOnHold;
  } else if (updateId != 0 && command == updateId) {
    event = kEventOnUpdate;
  } else {
    return false;
  }
  // A script row's command counts as handled even without an item; only the editor is skipped.
  if (item) item->Host().EditScript(owner, item, script, event);
  return true;
}

void ShowTextError(HWND owner, std::u16string_view message) {
  // A view need not end in a null, and the box needs one.
  const std::u16string text(message);
  foundation::dialogs::ModalMessageBox(owner, text.c_str(), u"Error", MB_OK | MB_ICONHAND);
}
