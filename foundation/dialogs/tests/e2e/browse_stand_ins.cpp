// The browse pickers for a build whose foundation has none yet: each finds nothing to pick.
#include "foundation/dialogs/browse/browse_dialogs.h"

bool BrowseForFolder(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForFile(const BrowseRequest&) { return false; }
bool BrowseForFavorite(HWND, LPWSTR, DWORD) { return false; }
bool BrowseForRegistryValue(HWND, LPWSTR, DWORD) { return false; }
