// OpenDlg: the file picker. One list shows one source at a time, chosen in the "Type:" box: the
// folders and matching files of the current folder for a file type of the filter, the installed
// programs or the control-panel applets; in registry mode the registry's keys and values. Icons
// and thumbnails are loaded only for the visible rows, and only once scrolling has stopped.
#pragma once

#include <string>
#include <vector>

#include <commctrl.h>
#include <windows.h>

#include "foundation/dialogs/browse/browse_dialogs.h"
#include "foundation/dialogs/browse/file_listing.h"
#include "foundation/dialogs/browse/sources/applet_entries.h"
#include "foundation/dialogs/framework/dialog_wnd.h"
#include "foundation/fonts/font.h"

// Control ids of the template.
inline constexpr int kOpenNameField = 1059;
inline constexpr int kOpenTypeLabel = 1103;
inline constexpr int kOpenTypeBox = 1004;
inline constexpr int kOpenList = 1108;

// Item data of a row: a folder or a registry key.
inline constexpr DWORD kFolderRow = FILE_ATTRIBUTE_DIRECTORY;

// A row's image before it is loaded, and for rows without one.
inline constexpr int kImageNotLoaded = -1;
inline constexpr int kNoImage = -2;

class OpenDlg : public CDialogWnd {
 public:
  // The request's rememberedFolder holds the folder to start in. Save mode asks before replacing
  // an existing file and adds `defaultExtension` to a name without one.
  OpenDlg(BrowseRequest* request, bool saveMode, LPCWSTR defaultExtension, bool registryMode);
  ~OpenDlg() override;

  // "Up" stops here; "\" unless set.
  void SetRootFolder(std::u16string folder) { rootFolder = std::move(folder); }

  const std::u16string& CurrentFolder() const { return currentFolder; }
  // What row `index` shows; empty past the last row.
  std::u16string RowText(int index) const {
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)].display : u"";
  }
  // The list the file rows' icons or thumbnails are in.
  HIMAGELIST FileImages() const { return fileImages; }

  // The one open picker, which the list's window procedure reaches.
  static OpenDlg* instance;

 protected:
  void BindControls() override;
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;

 private:
  enum class Source { kFiles, kInstalledPrograms, kApplets, kRegistry };
  // Type box item data of the two fixed sources; a file type's is its patterns' address.
  static constexpr LPARAM kInstalledProgramsData = 1;
  static constexpr LPARAM kAppletsData = 2;

  struct Row {
    std::u16string text;     // full path, key or value name
    std::u16string display;  // what the row shows
    int image = kImageNotLoaded;
    DWORD data = 0;                       // file attributes; kFolderRow for a registry key
    const AppletEntry* applet = nullptr;  // applet rows only
  };

  void FillTypeBox();
  void SelectSource(LPARAM itemData);
  void FillList();
  void AddFileRows(const std::vector<ListedFile>& files);
  void AddRow(Row row);
  void Activate(int index);
  void Selected(int index);
  // Puts the name in the name field with the caret at its end, so a long path shows its file name.
  void ShowName(const std::u16string& name);
  void Up();
  void Navigate(std::u16string folder);
  bool AtRoot() const;
  LRESULT Notify(const NMHDR& header);

  // Painting (open_dlg_painting.cpp).
  void SizeColumn();
  void Paint();
  void DrawRow(const DRAWITEMSTRUCT& draw);
  std::u16string Title() const;
  int RowHeight() const;

  // Icons and the scrolling hook (open_dlg_icons.cpp).
  void LoadVisibleIcons();
  int LoadThumbnail(const std::u16string& path);
  void ResetThumbnails();
  void HookList();
  static LRESULT ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND nameField = nullptr;
  HWND typeLabel = nullptr;
  HWND typeBox = nullptr;
  HWND list = nullptr;
  BrowseRequest* request;
  std::u16string currentFolder;
  std::u16string rootFolder = u"\\";
  std::vector<FileType> fileTypes;
  Source source = Source::kFiles;
  const std::u16string* patterns = nullptr;
  HIMAGELIST fileImages = nullptr;
  bool ownsFileImages = false;
  HIMAGELIST appletImages = nullptr;
  std::vector<AppletEntry> appletEntries;
  bool appletsBuilt = false;
  std::vector<Row> rows;
  Font titleFont;
  bool saveMode;
  std::u16string defaultExtension;
  bool registryMode;
  bool scrolling = false;
  bool timerPending = false;
};
