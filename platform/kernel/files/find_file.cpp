// FindFirstFile, FindNextFile and FindClose. A search reads its folder once, at FindFirstFile,
// and returns the matching entries in one defined order: case-insensitive ordinal name order
// (names compared unit by unit after upper-casing; names equal that way by their exact units).
// There are no "." and ".." entries, and symbolic links (which the device refuses to open) and
// names the device cannot represent are not listed.
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ce/errors.h"
#include "ce/files.h"
#include "ce/handle.h"
#include "kernel/core/handle_table.h"
#include "kernel/files/file_metadata.h"
#include "kernel/files/host_name.h"
#include "kernel/files/name_fold.h"
#include "kernel/files/path_map.h"
#include "kernel/files/wildcard.h"

namespace {

struct FoundEntry {
  std::u16string name;
  ce::FileFacts facts;
};

// Owns one search's sorted entries and its position in them. The mutex makes reading the entry and
// advancing one step, so threads sharing a handle each receive a different entry.
class FindObject final : public ce::KernelObject {
 public:
  explicit FindObject(std::vector<FoundEntry> entries) : entries_(std::move(entries)) {}

  bool Next(WIN32_FIND_DATA& data) {
    std::lock_guard lock(mutex_);
    if (next_ >= entries_.size()) return false;
    const FoundEntry& entry = entries_[next_++];
    data.dwFileAttributes = entry.facts.attributes;
    data.ftCreationTime = entry.facts.created;
    data.ftLastAccessTime = entry.facts.accessed;
    data.ftLastWriteTime = entry.facts.written;
    // The 64-bit size is split across two 32-bit fields: 0x100000005 bytes gives a high part of 1
    // and a low part of 5.
    data.nFileSizeHigh = static_cast<DWORD>(entry.facts.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(entry.facts.size);
    data.dwOID = 0;
    // The copy has no bound of its own. It relies on ReadMatches dropping names of MAX_PATH units
    // or more, which leaves room for the terminator written next.
    std::copy(entry.name.begin(), entry.name.end(), data.cFileName);
    data.cFileName[entry.name.size()] = u'\0';
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<FoundEntry> entries_;
  std::size_t next_ = 0;
};

// The second comparison matters on a case-sensitive host, where "a.txt" and "A.TXT" can sit side
// by side and CompareNames returns 0. Exact units then put "A.TXT" first (0x41 before 0x61).
// Without it the order of such a pair would be left to std::sort, which is not stable.
bool InListingOrder(const FoundEntry& a, const FoundEntry& b) {
  if (const int order = ce::CompareNames(a.name, b.name); order != 0) return order < 0;
  return a.name < b.name;
}

// Nullopt when the folder cannot be read as one.
std::optional<std::vector<FoundEntry>> ReadMatches(const std::string& folder,
                                                   std::u16string_view pattern) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<FoundEntry> found;
  std::string path = folder;
  path.push_back('/');
  // Counts the trailing slash, so resizing to it cuts off the previous entry's name and leaves the
  // folder prefix ready for the next one.
  const std::size_t folder_size = path.size();
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    auto name = ce::FromHostName(entry->d_name);
    // Name checks come before ReadFileFacts, so entries that do not match cost no metadata read.
    if (!name || name->size() >= MAX_PATH || !ce::MatchesWildcard(pattern, *name)) continue;
    path.resize(folder_size);
    path += entry->d_name;
    auto facts = ce::ReadFileFacts(path.c_str());
    // An entry can vanish between readdir and this read; it is then skipped and the search goes
    // on.
    if (!facts || facts->is_symlink) continue;
    found.push_back(FoundEntry{std::move(*name), *facts});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(), InListingOrder);
  return found;
}

}  // namespace

extern "C" HANDLE FindFirstFile(LPCWSTR file_name, LPWIN32_FIND_DATA find_data) {
  if (!file_name || !find_data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::u16string_view path(file_name);
  if (path.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  // "\Temp\*.txt" splits into folder "\Temp\" and pattern "*.txt". A path with no separator is
  // searched for in the root.
  const auto slash = path.find_last_of(u"\\/");
  const std::u16string_view folder =
      slash == std::u16string_view::npos ? std::u16string_view(u"\\") : path.substr(0, slash + 1);
  const std::u16string_view pattern =
      slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Only the folder part is mapped, because MapDevicePath refuses wildcard characters as invalid
  // in names.
  const auto host = ce::MapDevicePath(folder, ce::PathMapMode::kMustExist);
  if (!host) {
    // The mapper reports a missing last name as a missing file, but here that name is a folder.
    // Translating it keeps ERROR_FILE_NOT_FOUND for a folder that exists and has no match.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto entries = ReadMatches(host->native(), pattern);
  // Also reached when the folder part names an ordinary file: the mapper accepts any existing last
  // name, and opendir then fails.
  if (!entries) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (entries->empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FindObject>(std::move(*entries));
  // The list is not empty, so this call succeeds. It uses up the first entry before the handle
  // exists, and FindNextFile therefore starts at the second.
  search->Next(*find_data);
  HANDLE handle = ce::InsertHandle(std::move(search));
  // Callers of FindFirstFile test for INVALID_HANDLE_VALUE, so a null handle must not be returned.
  return handle ? handle : INVALID_HANDLE_VALUE;
}

extern "C" BOOL FindNextFile(HANDLE find, LPWIN32_FIND_DATA find_data) {
  auto search = ce::LookupHandleAs<FindObject>(find);
  if (!search || !find_data) {
    SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!search->Next(*find_data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

extern "C" BOOL FindClose(HANDLE find) {
  // The typed lookup keeps FindClose from closing a handle of another kind, which CloseHandle
  // alone would accept.
  if (!ce::LookupHandleAs<FindObject>(find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(find);
}
