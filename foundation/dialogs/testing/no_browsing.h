// The browse pickers as a dialog test program has them when it shows no picker: each finds
// nothing to pick. These definitions stand in for the library's, so one source file of the test
// program includes this header, and no other.
#pragma once

#include "foundation/dialogs/browse/browse_dialogs.h"

bool BrowseForFolder(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFavorite(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForRegistryValue(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFile(const BrowseRequest&) { return false; }
