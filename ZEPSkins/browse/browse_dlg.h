// BrowseDlg: ZEPSkins' own folder picker, the device's folders as a tree under "My Device".
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "foundation/dialogs/framework/dialog_wnd.h"

namespace zepskins {

struct BrowseOptions {
  bool foldersOnly = false;  // the folder-picker form: the tree alone over the whole dialog
};

class BrowseDlg : public CDialogWnd {
 public:
  BrowseDlg(HINSTANCE instance, BrowseOptions options);
  // The chosen folder after OK: "\" or a path ending in "\".
  const std::u16string& GetPath() const { return path_; }

 protected:
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  void Layout(int width, int height);
  HTREEITEM Insert(HTREEITEM parent, const std::u16string& name, int icon, bool placeholder);
  // Lists the folder of `item` into it the first time it opens.
  void ListOnce(HTREEITEM item);
  std::u16string GetTreePath(HTREEITEM item) const;
  void SelectTreePath(std::u16string_view path);
  std::u16string ItemText(HTREEITEM item) const;
  HTREEITEM Next(HTREEITEM item, UINT relation) const;

  BrowseOptions options_;
  HWND tree_ = nullptr;
  HTREEITEM root_ = nullptr;
  std::u16string path_;
};

}  // namespace zepskins
