// The system image lists, large and small, shared by the process: the fixed entries (folder,
// document, program, shortcut) first, then an entry for each document type and each program with
// its own icon as they are first asked for. Both lists keep the same index for an entry.
#pragma once

#include <string>

#include "commctrl.h"

namespace ce::shell {

HIMAGELIST SystemImageList(bool small);

// The entry of a file's icon, added to both lists on first use.
int SystemIconIndex(const std::u16string& path, bool folder, const std::u16string& extension);

}  // namespace ce::shell
