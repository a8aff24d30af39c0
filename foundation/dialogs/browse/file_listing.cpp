/*
 * Turns filter text and a folder into sorted entries, and finds a folder's parent and title from
 * its path text alone. ParseFilter and ListFolder both cut their input with Split, and the
 * patterns ParseFilter stores in a FileType have the form that ListFolder takes. ListFolder
 * gathers folders and files in separate passes over ForEachEntry and orders them at the end.
 * Nothing is kept between calls.
 */
#include "foundation/dialogs/browse/file_listing.h"

#include <algorithm>

#include "foundation/files/path_text.h"
#include "foundation/handles/unique_handle.h"

namespace {

template <class Visit>
void ForEachEntry(const std::u16string& pattern, Visit visit) {
  WIN32_FIND_DATA found{};
  const foundation::UniqueFind find(FindFirstFile(pattern.c_str(), &found));
  // A pattern that matches nothing and a folder that can't be read both end here without a visit,
  // so callers get an empty list and no error.
  if (!find) return;
  do {
    // Ends the name within its buffer, because the visitors append it as a terminated string.
    found.cFileName[MAX_PATH - 1] = 0;
    visit(found);
  } while (FindNextFile(find.get(), &found));
}

std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
    // The views point into `text`, which must outlive them.
    parts.push_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

}  // namespace

std::vector<FileType> ParseFilter(std::u16string_view filter) {
  std::vector<FileType> types;
  if (filter.empty()) return types;
  const std::vector<std::u16string_view> parts = Split(filter, u'|');
  // Takes the parts in pairs. "A|*.a|B" has three parts: i = 0 makes type A, then i = 2 fails 3 <
  // 3 and B is left out.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    types.push_back({std::u16string(parts[i]), std::u16string(parts[i + 1])});
  }
  return types;
}

std::vector<ListedFile> ListFolder(std::u16string_view folder, std::u16string_view patterns) {
  std::vector<ListedFile> listed;
  const std::u16string prefix = AddBackslash(folder.empty() ? std::u16string_view(u"\\") : folder);
  // Folders are looked for with "*.*", not with the caller's patterns, so that navigation works
  // whatever file type is chosen.
  ForEachEntry(prefix + u"*.*", [&](const WIN32_FIND_DATA& found) {
    if (IsFolder(found.dwFileAttributes) && !(found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) {
      listed.push_back({prefix + found.cFileName, found.dwFileAttributes});
    }
  });
  for (const std::u16string_view pattern : Split(patterns, u';')) {
    if (pattern.empty()) continue;
    ForEachEntry(prefix + std::u16string(pattern), [&](const WIN32_FIND_DATA& found) {
      if (!IsFolder(found.dwFileAttributes)) listed.push_back({prefix + found.cFileName, found.dwFileAttributes});
    });
  }
  std::stable_sort(listed.begin(), listed.end(), [](const ListedFile& a, const ListedFile& b) {
    if (IsFolder(a.attributes) != IsFolder(b.attributes)) return IsFolder(a.attributes);
    return lstrcmpi(a.path.c_str(), b.path.c_str()) < 0;
  });
  return listed;
}

std::u16string UpFolder(std::u16string_view folder) {
  const std::u16string parent = GetParentFolder(StripTrailingBackslash(folder));
  return parent.empty() ? std::u16string(u"\\") : parent;
}

std::u16string FolderTitle(std::u16string_view folder) {
  const std::u16string name = GetFileName(StripTrailingBackslash(folder));
  return name.empty() ? std::u16string(u"My Device") : name;
}
