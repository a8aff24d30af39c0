// ExportDlg: asks for the name, author and folder of a theme file before the theme is exported.
#pragma once

#include <string>

#include <windows.h>

#include "foundation/dialogs/framework/dialog_wnd.h"

inline constexpr int kExportDialogTemplate = 176;
inline constexpr int kExportNameEdit = 1059;
inline constexpr int kExportAuthorEdit = 1107;
inline constexpr int kExportFolderEdit = 1088;
inline constexpr int kExportBrowseButton = 1026;

class ExportDlg : public CDialogWnd {
 public:
  ExportDlg();

  // After OK: the name without surrounding blanks, the author as typed, the folder ending in "\".
  const std::u16string& GetName() const { return name_; }
  const std::u16string& GetAuthor() const { return author_; }
  const std::u16string& GetFolder() const { return folder_; }
  // The folder + the name + ".zepskin".
  std::u16string GetThemeFilePath() const;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  HWND nameEdit_ = nullptr;
  HWND authorEdit_ = nullptr;
  HWND folderEdit_ = nullptr;
  HWND browseButton_ = nullptr;
  std::u16string name_;
  std::u16string author_;
  std::u16string folder_;
};
