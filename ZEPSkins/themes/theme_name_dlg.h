// The dialog that asks for the name of a new theme.
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "foundation/dialogs/framework/dialog_wnd.h"

namespace zepskins {

class ThemeNameDlg : public CDialogWnd {
 public:
  explicit ThemeNameDlg(HINSTANCE instance);
  // The accepted name after OK.
  const std::u16string& GetName() const { return name_; }

 protected:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  std::u16string name_;
};

// Runs the dialog over `owner`; the name when it was saved.
std::optional<std::u16string> AskThemeName(HINSTANCE instance, HWND owner);

}  // namespace zepskins
