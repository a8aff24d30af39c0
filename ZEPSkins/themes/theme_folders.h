// Theme folders on disk: what makes a folder a theme, and making, deleting and naming one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zepskins {

// A theme folder holds a subfolder whose name begins with "Page_" and a file "defaults.dat".
bool IsThemeFolder(std::u16string_view folder);

// Calls `visit` with the name of every subfolder directly in `folder`, in listing order.
void ForEachSubfolder(std::u16string_view folder, const std::function<void(const std::u16string&)>& visit);

// Makes the folder with its parents, an empty "defaults.dat" unless one is there, and the folder
// "Page_Desktop". What is already there is left as it is.
void CreateEmptyTheme(std::u16string_view folder);

// Deletes every file and subfolder below `folder`, then the folder; failures are passed over.
void DeleteThemeFolder(std::u16string_view folder);

// Why a name typed for a new theme cannot be used.
enum class ThemeNameProblem {
  kNone,
  kEmpty,            // keeps the dialog open without a word
  kForbiddenCharacter,
  kDotName,          // "." or "..": the themes folder itself or the folder above it
};

// The nine characters a theme name may not hold, in the order the message lists them.
inline constexpr std::u16string_view kForbiddenNameCharacters = u"\\/:*?\"<>|";

ThemeNameProblem CheckThemeName(std::u16string_view name);

}  // namespace zepskins
