// The two import roads of ZEPSkins' command line.
#pragma once

#include <windows.h>

#include "import/import_command.h"

namespace zepskins {

inline constexpr const char16_t* kImportTitle = u"Import Theme";
inline constexpr const char16_t* kChooseFolderText = u"Please select the folder to install the theme";
inline constexpr const char16_t* kImportedText = u"The theme has been successfully imported";
inline constexpr const char16_t* kImportFailedText = u"There was an error importing the theme";

// Asks for a parent folder, imports the theme file into the folder named after the file below
// it, and tells the user the result. Cancelling the folder choice ends it without a word.
void RunInteractiveImport(HINSTANCE instance, const ImportCommand& command);

// Imports `command.theme_file` into `command.target_folder` under the wait cursor, silently;
// nothing without a target folder.
void RunSilentImport(const ImportCommand& command);

}  // namespace zepskins
