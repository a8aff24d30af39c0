// FormatEditDialog: the one-line text editor of the text widgets, over the value editor's template:
// the edit box under a painted "Output Format" heading, "X" to empty it, and one insert button
// whose name and work the derived editor gives.
#pragma once

#include <string>

#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/fonts/font.h"

class FormatEditDialog : public CDialogWnd {
 public:
  FormatEditDialog(std::u16string text, std::u16string insertName, bool focusAfterClear);

  // The text given at start and, after OK, the text edited.
  const std::u16string& GetText() const { return text_; }

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
  // The insert button was pressed.
  virtual void Insert() = 0;

  HWND edit = nullptr;

 private:
  HWND clearButton_ = nullptr;
  HWND insertButton_ = nullptr;
  std::u16string text_;
  std::u16string insertName_;
  bool focusAfterClear_;
  Font fieldFont_;
  Font headingFont_;
};
