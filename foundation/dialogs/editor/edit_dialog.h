// EDialog: the value editor. One line of text under a painted title, a clear button and, for
// paths, a browse button that opens the file, folder or registry-value picker.
#pragma once

#include <string>

#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/fonts/font.h"

inline constexpr int kEditValueControl = 1059;
inline constexpr int kEditClearControl = 1002;
inline constexpr int kEditBrowseControl = 1026;

class EDialog : public CDialogWnd {
 public:
  EDialog(std::u16string title, std::u16string value, bool browseAllowed);

  // The value: the text given at start and, after OK, the text entered.
  const std::u16string& GetText() const { return value; }

  // Browse picks a folder; registry mode (which takes precedence) picks a registry value.
  bool folderMode = false;
  bool registryMode = false;
  // The file picker's filter, remembered folder and flags; owner and buffer are filled at each
  // browse. The strings it points to must outlive the dialog.
  BrowseRequest browseRequest{};

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  void Browse();
  void Paint();

  HWND edit = nullptr;
  HWND clearButton = nullptr;
  HWND browseButton = nullptr;
  bool browseAllowed;
  std::u16string title;
  std::u16string value;
  Font valueFont;
  Font titleFont;
};
