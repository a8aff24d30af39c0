// The icons the shell gives for files: drawn ones for folders, documents (a page with a band in
// the colour of its kind) and shortcuts, and a program's own icon resource read from its file.
#pragma once

#include <string_view>

#include "ce/gdi.h"

namespace ce::shell {

enum class IconKind { kFolder, kDocument, kProgram, kShortcut };

// A drawn icon of the kind, size pixels square; band is the document's colour.
HICON DrawnIcon(IconKind kind, int size, COLORREF band);
// The band colour for a document of the extension (".txt").
COLORREF DocumentColour(std::u16string_view extension);
// The program file's own icon nearest the size; null when it has none.
HICON ProgramIcon(std::u16string_view device_path, int size);

}  // namespace ce::shell
