// The two import roads of ZEPSkins' command line and the folder an interactive import fills.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zepskins {

enum class ImportRoad {
  kNone,         // no import: the theme list
  kInteractive,  // "/F" and the theme file: ask for a folder, then report the result
  kSilent,       // "/I" theme file, "/D" target folder: import without a word
};

struct ImportCommand {
  ImportRoad road = ImportRoad::kNone;
  std::u16string theme_file;
  std::u16string target_folder;  // the silent road's only
};

// "/F" (first) or both "/I" and "/D", found as case-sensitive text anywhere. "/F" takes all text
// after it as it stands. "/I" and "/D" each take the text after them up to the other switch when
// that comes later, else to the end, trimmed of blanks, tabs and line ends.
ImportCommand ParseImportCommand(std::u16string_view command_line);

// The folder an interactive import of `theme_file` fills below the chosen `parent`: the parent
// with one backslash, then the file's own name without its last extension. Nothing when that
// name is empty, "." or "..", which would name the parent or a folder above it.
std::optional<std::u16string> InteractiveTargetFolder(std::u16string_view parent,
                                                      std::u16string_view theme_file);

}  // namespace zepskins
