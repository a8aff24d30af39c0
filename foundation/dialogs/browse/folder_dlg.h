// FolderDlg: the folder picker, a tree of the device's folders under "My Device" that is filled
// one level at a time as the user opens it.
#pragma once

#include <string>

#include <commctrl.h>
#include <windows.h>

#include "foundation/dialogs/framework/dialog_wnd.h"

inline constexpr int kFolderTree = 1007;

class FolderDlg : public CDialogWnd {
 public:
  FolderDlg();

  // The chosen folder with a trailing "\" ("\" for "My Device"), set by OK.
  std::u16string result;

 protected:
  void BindControls() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  HTREEITEM Insert(HTREEITEM parent, LPCWSTR text, int image, bool filled);
  void AddPlaceholder(HTREEITEM item);
  void Expanding(HTREEITEM item);
  std::u16string PathOf(HTREEITEM item) const;

  HWND tree = nullptr;
  HIMAGELIST smallSystemImages = nullptr;
};
