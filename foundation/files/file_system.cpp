/*
 * Tells files from folders by their attributes, creates chains of folders and deletes by mask, the
 * last two by recursion. DeleteFilesMatching guards the deletion: it splits the pattern and turns
 * away root folders and empty masks before DeleteMatching starts. No state is kept between calls.
 */
#include "foundation/files/file_system.h"

#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"

namespace {

constexpr char16_t kBackslash = u'\\';
// The device takes "/" as a separator too.
constexpr std::u16string_view kSeparators = u"\\/";

// Cuts `path` at its last `mark` when that is not its first character.
std::u16string_view CutAtLast(std::u16string_view path, char16_t mark) {
  const auto at = path.rfind(mark);
  // A mark in first place is left alone, so the cut never empties a path.
  return at == std::u16string_view::npos || at == 0 ? path : path.substr(0, at);
}

DWORD Attributes(std::u16string_view path) {
  // A view need not end in a null character, which the platform call requires, hence the copy.
  const std::u16string text(path);
  return GetFileAttributes(text.c_str());
}

// Whether `folder` comes down to the device's root once empty parts and "." and ".." are taken
// as the device takes them (".." stops at the root).
bool IsRootFolder(std::u16string_view folder) {
  // Counts how deep the path goes: "\a\.." rises to 1 and falls back to 0, so it is the root,
  // while "\a\b\.." ends at 1.
  std::size_t depth = 0;
  while (!folder.empty()) {
    const auto end = folder.find_first_of(kSeparators);
    const std::u16string_view part = folder.substr(0, end);
    folder = end == std::u16string_view::npos ? std::u16string_view() : folder.substr(end + 1);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (depth > 0) --depth;
      continue;
    }
    ++depth;
  }
  return depth == 0;
}

void DeleteMatching(const std::u16string& folder, const std::u16string& mask) {
  // The mask selects folders as well as files: with "*.item" a subfolder "old" is not entered.
  const std::u16string pattern = folder + kBackslash + mask;
  WIN32_FIND_DATA found{};
  const foundation::UniqueFind find(FindFirstFile(pattern.c_str(), &found));
  if (!find) return;
  do {
    const std::u16string path = folder + kBackslash + found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The contents go first because RemoveDirectory takes only empty folders; one that still
      // holds unmatched files stays.
      DeleteMatching(path, mask);
      RemoveDirectory(path.c_str());
    } else {
      DeleteFile(path.c_str());
    }
  } while (FindNextFile(find.get(), &found));
}

}  // namespace

bool FileExists(std::u16string_view path) {
  // The comma is cut first, so "\a.lnk|x,2" becomes "\a.lnk|x" and then "\a.lnk".
  path = CutAtLast(CutAtLast(path, u','), u'|');
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExistsW(LPCWSTR path) { return path && FileExists(std::u16string_view(path)); }

bool DirectoryExists(std::u16string_view path) {
  if (path.empty()) return false;
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateFolderPath(std::u16string_view path) {
  // The recursion stops at an existing folder or an empty parent. If only "\a" exists, "\a\b\c"
  // first makes "\a\b" and then itself.
  if (path.empty() || DirectoryExists(path)) return;
  CreateFolderPath(GetParentFolder(path));
  const std::u16string text(path);
  CreateDirectory(text.c_str(), nullptr);
}

void DeleteFilesMatching(std::u16string_view pattern) {
  const auto last = pattern.find_last_of(kSeparators);
  if (last == std::u16string_view::npos) return;
  const std::u16string_view folder = pattern.substr(0, last);
  const std::u16string_view mask = pattern.substr(last + 1);
  if (IsRootFolder(folder) || mask.empty()) return;
  DeleteMatching(std::u16string(folder), std::u16string(mask));
}
