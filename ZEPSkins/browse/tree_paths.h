// Folder paths as the folder browse dialog's tree gives them: "\" for the root, else every
// folder's name followed by a backslash ("\Storage Card\Themes\").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zepskins {

// The path of the folder above `path`: without its trailing backslash, cut before its last
// backslash; "\" when nothing remains.
std::u16string UpPath(std::u16string_view path);

// The folder names along `path`, root first; none for "\".
std::vector<std::u16string> PathParts(std::u16string_view path);

}  // namespace zepskins
