// Pure functions on device paths ("\Folder\file.ext"); none changes its argument.
#pragma once

#include <string>
#include <string_view>

// `path` with "\" appended unless it already ends with one; empty stays empty.
std::u16string AddBackslash(std::u16string_view path);
// `path` without one trailing "\"; "\" becomes empty.
std::u16string StripTrailingBackslash(std::u16string_view path);
// The text before the last "\"; empty when there is none or the only one comes first.
std::u16string GetParentFolder(std::u16string_view path);
// The text after the last "\" (the whole path when there is none).
std::u16string GetFileName(std::u16string_view path);
// The text after the last "." in lower case, wherever that "." stands; empty when there is none
// or it comes first.
std::u16string GetFileExtension(std::u16string_view path);
// Whether ".cpl" (any case) begins at some "." of the text: "\windows\cplmain.cpl,2" counts.
bool IsControlPanelApplet(std::u16string_view text);
