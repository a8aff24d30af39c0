// NotifyDlg ("Notifier"): the notifier's properties. The kind, the custom registry value or the
// mail account, the background, the font, the show rule, the text's offsets and four scripts; the
// font picker and the script editor work on the dialog's copies, and only OK writes them into the
// notifier and rebuilds it.
#pragma once

#include "engine/items/item_dlg.h"
#include "engine/scripts/script_entry.h"
#include "foundation/fonts/font.h"

class Notify;

enum NotifyDlgRow : int {
  kNotifyKindRow = 100,
  kNotifyCustomRow = 200,
  kNotifyImageRow = 300,
  kNotifyFontRow = 400,
  kNotifyShowRow = 500,
  kNotifyOffsetXRow = 600,
  kNotifyOffsetYRow = 700,
  kNotifyTapScriptRow = 800,
  kNotifyShowScriptRow = 900,
  kNotifyHideScriptRow = 1000,
  kNotifyAccountRow = 1100,
  kNotifyHoldScriptRow = 1200,
};

// What OK refuses, in the order it checks; null when the rows are acceptable.
const char16_t* NotifyDlgError(int kind, const std::u16string& imagePath, const std::u16string& customPath);

class NotifyDlg final : public ItemLDialog {
 public:
  NotifyDlg();

  Font font;
  Script script;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  Notify* Edited() const;
  void EditScript(const char16_t* event);
};
