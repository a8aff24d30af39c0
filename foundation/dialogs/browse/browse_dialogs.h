// The system's own pickers for paths on the device: folders, files (with installed programs and
// control-panel applets), Internet favourites and registry values. Each entry function runs its
// dialog modally over `owner` and answers true on OK.
#pragma once

#include <windows.h>

// A browse request, filled by the caller. Its fields follow the platform's open-file-name record.
struct BrowseRequest {
  DWORD size = sizeof(BrowseRequest);
  HWND owner = nullptr;
  // File types as name and patterns, every part followed by "|" except the last, patterns
  // separated by ";": "Images|*.bmp;*.jpg|All Files|*.*". May be empty.
  LPCWSTR filter = nullptr;
  // Receives the chosen path on OK, cut to resultSize - 1 characters and terminated.
  LPWSTR result = nullptr;
  DWORD resultSize = 0;
  // The registry value under "...\Browse" that keeps the last folder of this kind of choice
  // ("Graphics", "Executables", "Sounds", ...). The file dialog itself reads its start folder here.
  LPCWSTR rememberedFolder = nullptr;
  BOOL showThumbnails = FALSE;
  // A folder may be the result; tapping a folder also puts its path into the name field.
  BOOL acceptFolders = FALSE;
  // The "Type:" box begins with "Installed Apps", then offers "Control Panel".
  BOOL offerInstalledPrograms = FALSE;
  BOOL offerApplets = FALSE;
};

// The chosen folder with a trailing "\" ("\" for "My Device"); the buffer is unchanged on Cancel.
bool BrowseForFolder(HWND owner, LPWSTR buffer, DWORD size);
// The chosen file, folder, program shortcut or applet entry into the request's result buffer.
// Starts in the remembered folder and remembers the folder of the result; the request itself is
// not changed.
bool BrowseForFile(const BrowseRequest& request);
// A ".url" file of the Internet favourites folder; false when the shell has no such folder.
bool BrowseForFavorite(HWND owner, LPWSTR buffer, DWORD size);
// A registry value as "HKEY_LOCAL_MACHINE\Key\Path\Value".
bool BrowseForRegistryValue(HWND owner, LPWSTR buffer, DWORD size);
