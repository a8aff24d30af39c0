/*
 * Finds, makes and deletes theme folders and checks names for new ones. The listing functions
 * share ForEachEntry, which hides the dot entries; the recursive delete depends on that, since
 * following ".." would take it out of the folder. Creating and deleting report no failures, so a
 * caller learns the outcome by listing again.
 */
#include "themes/theme_folders.h"

#include <utility>
#include <vector>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"
#include "import/file_handle.h"

namespace zepskins {
namespace {

bool IsDotName(std::u16string_view name) { return name == u"." || name == u".."; }

// Calls `visit` for every entry matching `pattern` but "." and "..".
void ForEachEntry(const std::u16string& pattern, const std::function<void(const WIN32_FIND_DATA&)>& visit) {
  WIN32_FIND_DATA data{};
  foundation::UniqueFind find(FindFirstFile(pattern.c_str(), &data));
  // A missing folder or a pattern without a match simply visits nothing.
  if (!find) return;
  do {
    if (!IsDotName(data.cFileName)) visit(data);
  } while (FindNextFile(find.get(), &data));
}

bool IsFolder(const WIN32_FIND_DATA& data) { return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace

bool IsThemeFolder(std::u16string_view folder) {
  const std::u16string base = AddBackslash(folder);
  bool has_page = false;
  // The pattern also matches plain files, so the attribute decides.
  ForEachEntry(base + u"Page_*", [&](const WIN32_FIND_DATA& data) { has_page = has_page || IsFolder(data); });
  return has_page && FileExists(base + u"defaults.dat");
}

void ForEachSubfolder(std::u16string_view folder, const std::function<void(const std::u16string&)>& visit) {
  ForEachEntry(AddBackslash(folder) + u"*.*", [&](const WIN32_FIND_DATA& data) {
    if (IsFolder(data)) visit(data.cFileName);
  });
}

void CreateEmptyTheme(std::u16string_view folder) {
  CreateFolderPath(folder);
  const std::u16string base = AddBackslash(folder);
  const std::u16string defaults = base + u"defaults.dat";
  const UniqueFile created(
      CreateFile(defaults.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  CreateDirectory((base + u"Page_Desktop").c_str(), nullptr);
}

void DeleteThemeFolder(std::u16string_view folder) {
  // The listing is taken whole first: the folder is not changed while it is being listed.
  const std::u16string base = AddBackslash(folder);
  std::vector<std::pair<std::u16string, bool>> entries;
  ForEachEntry(base + u"*.*", [&](const WIN32_FIND_DATA& data) {
    entries.emplace_back(base + data.cFileName, IsFolder(data));
  });
  // The search handle is closed by now; an open one could keep the folder from being removed.
  for (const auto& [path, is_folder] : entries) {
    if (is_folder) {
      DeleteThemeFolder(path);
    } else {
      DeleteFile(path.c_str());
    }
  }
  // Works only on an empty folder, so one file that could not be deleted keeps all folders above
  // it.
  RemoveDirectory(std::u16string(folder).c_str());
}

// The first problem found is the one reported. Only the exact names "." and ".." count as dot
// names, so "..." passes.
ThemeNameProblem CheckThemeName(std::u16string_view name) {
  if (name.empty()) return ThemeNameProblem::kEmpty;
  if (name.find_first_of(kForbiddenNameCharacters) != std::u16string_view::npos) {
    return ThemeNameProblem::kForbiddenCharacter;
  }
  if (IsDotName(name)) return ThemeNameProblem::kDotName;
  return ThemeNameProblem::kNone;
}

}  // namespace zepskins
