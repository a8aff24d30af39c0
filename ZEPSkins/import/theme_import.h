// Unpacking a theme file into a theme folder.
#pragma once

#include <string_view>

namespace zepskins {

// Writes every usable entry of the theme file below `target_folder` (see `PlanEntries`), each
// file complete under a temporary name before it takes its place; files already there are
// replaced, others are left alone. True when the file is a theme file of version 1 whose
// directory fits in it and was read (entries that could not be written do not change that);
// false, with nothing written, otherwise, and for a file of more than kMaxThemeEntries entries,
// which is reported in the device log.
bool ImportThemeFile(std::u16string_view theme_file, std::u16string_view target_folder);

}  // namespace zepskins
