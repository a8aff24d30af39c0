// The "Export Theme" command: the dialog, then the whole theme written into the theme file.
#pragma once

#include <string>

#include <windows.h>

class PageManager;

// Writes the theme of `manager` into the theme file at `path`. False when the file could not be
// created or a write failed; the file at the path is then as it was.
bool ExportTheme(PageManager& manager, const std::u16string& path);

// Asks with ExportDlg, exports under the wait cursor and tells the user the outcome ("Theme export
// complete" or "There was an error exporting the theme"). Nothing when the dialog is cancelled.
void RunThemeExport(PageManager& manager, HWND owner);
