#include "info/notify/notify_dlg.h"

#include <string>

#include "engine/items/item_host.h"
#include "foundation/dialogs/framework/modal_message_box.h"
#include "foundation/dialogs/pickers/font_dlg.h"
#include "foundation/registry/registry_value_path.h"
#include "foundation/text/decimal_text.h"
#include "info/notify/notifier_kinds.h"
#include "info/notify/notify.h"

namespace {

constexpr char16_t kErrorCaption[] = u"Error";
constexpr char16_t kNoImage[] = u"You must specify a background image";
constexpr char16_t kBadRoot[] = u"You must specify a valid registry base key";
constexpr char16_t kNoValue[] = u"You must specify a value to watch";

PathRowSpec ImageSpec() {
  return PathRowSpec{.filter = u"Images|*.bmp;*.jpg;*.gif;*.png;*.tga|All Files|*.*", .browseName = u"Graphics"};
}

std::u16string Decimal(int value) {
  WCHAR text[16];
  wsprintf(text, u"%d", value);
  return text;
}

}  // namespace

const char16_t* NotifyDlgError(int kind, const std::u16string& imagePath, const std::u16string& customPath) {
  if (imagePath.empty()) return kNoImage;
  if (kind != kNotifyCustom) return nullptr;
  RegistryValuePath path;
  switch (SplitRegistryValuePath(customPath, path)) {
    case ValuePathError::kBadRoot: return kBadRoot;
    case ValuePathError::kNoValue: return kNoValue;
    case ValuePathError::kNone: return nullptr;
  }
  return nullptr;
}

NotifyDlg::NotifyDlg() : ItemLDialog(u"Notifier") {
  AddRow(kNotifyKindRow, u"Notifier Type", kRowChoice);
  for (int kind = 0; kind < kNotifierKindCount; ++kind)
    AddOption(kNotifyKindRow, std::u16string(NotifierKindName(kind)), kind);
  AddRow(kNotifyCustomRow, u"Custom Registry Value:", kRowPath);
  PathRowSpec registryValue;
  registryValue.registryMode = true;
  SetPathSpec(kNotifyCustomRow, registryValue);
  AddRow(kNotifyAccountRow, u"Email Account:", kRowText);
  AddRow(kNotifyImageRow, u"Background Image", kRowPath);
  SetPathSpec(kNotifyImageRow, ImageSpec());
  AddRow(kNotifyFontRow, u"Font", kRowButton);
  AddRow(kNotifyShowRow, u"Hide the notifier when", kRowChoice);
  int mode = 0;
  for (const char16_t* name : {u"Never hide", u"Hide when count is zero", u"Show when count is zero"})
    AddOption(kNotifyShowRow, name, mode++);
  AddRow(kNotifyOffsetXRow, u"Offset text left:", kRowText);
  AddRow(kNotifyOffsetYRow, u"Offset text top:", kRowText);
  AddRow(kNotifyTapScriptRow, u"Script (OnTap)", kRowButton);
  AddRow(kNotifyShowScriptRow, u"Script (OnShow)", kRowButton);
  AddRow(kNotifyHideScriptRow, u"Script (OnHide)", kRowButton);
  AddRow(kNotifyHoldScriptRow, u"Script (OnHold)", kRowButton);
}

Notify* NotifyDlg::Edited() const { return dynamic_cast<Notify*>(item); }

void NotifyDlg::OnInitDialog() {
  LDialog::OnInitDialog();
  const Notify* notify = Edited();
  if (!notify) return;
  font = notify->font;
  script = notify->script;
  SetChoiceIndex(kNotifyKindRow, notify->kind);
  SetText(kNotifyImageRow, notify->imagePath);
  SetChoiceIndex(kNotifyShowRow, notify->showMode);
  SetText(kNotifyOffsetXRow, Decimal(notify->textOffsetX));
  SetText(kNotifyOffsetYRow, Decimal(notify->textOffsetY));
  if (notify->kind == kNotifyAccountUnread) {
    SetText(kNotifyAccountRow, notify->key);
  } else {
    SetText(kNotifyCustomRow, JoinRegistryValuePath({notify->rootIndex, notify->key, notify->valueName}));
  }
}

void NotifyDlg::EditScript(const char16_t* event) {
  if (item) item->Host().EditScript(hwnd, item, script, event);
}

void NotifyDlg::OnCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != 0) return;
  switch (LOWORD(wParam)) {
    case kNotifyFontRow: {
      CFontDlg picker;
      picker.SetFont(font);
      if (picker.DoModal(hwnd)) picker.GetFont(font);
      return;
    }
    case kNotifyTapScriptRow: EditScript(u""); return;
    case kNotifyShowScriptRow: EditScript(u"OnShow"); return;
    case kNotifyHideScriptRow: EditScript(u"OnHide"); return;
    case kNotifyHoldScriptRow: EditScript(u"OnHold"); return;
    default: return;
  }
}

bool NotifyDlg::OnOK() {
  Notify* notify = Edited();
  if (!notify) return true;
  const int kind = GetChoiceIndex(kNotifyKindRow);
  const std::u16string imagePath = GetText(kNotifyImageRow);
  const std::u16string customPath = GetText(kNotifyCustomRow);
  if (const char16_t* error = NotifyDlgError(kind, imagePath, customPath)) {
    foundation::dialogs::ModalMessageBox(hwnd, error, kErrorCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  notify->font = font;
  notify->script = script;
  notify->kind = kind;
  notify->imagePath = imagePath;
  notify->showMode = GetChoiceIndex(kNotifyShowRow);
  notify->textOffsetX = ParseDecimal(GetText(kNotifyOffsetXRow));
  notify->textOffsetY = ParseDecimal(GetText(kNotifyOffsetYRow));
  if (kind == kNotifyCustom) {
    RegistryValuePath path;
    SplitRegistryValuePath(customPath, path);
    notify->rootIndex = path.root;
    notify->key = path.keyPath;
    notify->valueName = path.valueName;
  } else {
    notify->rootIndex = 0;
    notify->key = kind == kNotifyAccountUnread ? GetText(kNotifyAccountRow) : std::u16string();
    notify->valueName.clear();
  }
  notify->Rebuild();
  return true;
}
