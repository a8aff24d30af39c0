/*
 * Asks the shell how a path should be shown and falls back to the path's own file name.
 */
#include "foundation/dialogs/browse/shell_items.h"

#include <shellapi.h>

#include "foundation/files/path_text.h"

std::u16string ShellDisplayName(const std::u16string& path) {
  SHFILEINFO info{};
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME)) return GetFileName(path);
  info.szDisplayName[MAX_PATH - 1] = 0;
  return info.szDisplayName;
}
