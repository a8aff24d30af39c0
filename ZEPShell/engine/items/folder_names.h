// Names that become one folder inside the theme folder ("Page_" + a page name, "Dock_" + a dock
// name). They come from theme files, dialogs and other programs, so a name is never allowed to
// climb out of its folder or name a second level.
#pragma once

#include <string>
#include <string_view>

// Whether the name can stand after a folder prefix as it is: not empty and without a path
// separator, a drive colon, a control character or a character the device refuses in file names
// (* ? " < > |).
bool IsPlainFolderName(std::u16string_view name);

// The name with every character that IsPlainFolderName refuses replaced by "_".
std::u16string PlainFolderName(std::u16string_view name);
