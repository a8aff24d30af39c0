/*
 * Unpacks a theme file in two stages: the header, entry count and directory are read and checked
 * first, and only then is the target folder touched. The header gives the count, the count and the
 * file size give the directory's start, and the directory yields the planned entries, which are
 * copied one after another through a shared buffer.
 */
#include "import/theme_import.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/files/replacing_file.h"
#include "foundation/text/string_helpers.h"
#include "import/file_handle.h"
#include "import/import_plan.h"
#include "import/theme_file_format.h"

namespace zepskins {
namespace {

// Entries are copied through one buffer of at most this size, so a large entry costs no more
// memory than a small one.
constexpr std::size_t kCopyChunk = 256 * 1024;

// Copies one entry in pieces no larger than the buffer; with a 256 KiB buffer, 600 KiB go as 256,
// 256 and 88. Commit is reached only after the last piece is written, and a failed read or write
// returns before it. An entry of size 0 skips the loop and commits an empty file.
bool CopyEntry(HANDLE source, const PlannedEntry& entry, std::vector<unsigned char>& buffer) {
  CreateFolderPath(GetParentFolder(entry.target));
  foundation::ReplacingFile target(entry.target);
  if (!target.is_open()) return false;
  std::uint64_t offset = entry.offset;
  std::uint64_t left = entry.size;
  while (left > 0) {
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer.size()));
    const std::span<unsigned char> bytes(buffer.data(), piece);
    if (!ReadAt(source, offset, bytes) || !target.Write(std::as_bytes(bytes))) return false;
    offset += piece;
    left -= piece;
  }
  return target.Commit();
}

}  // namespace

bool ImportThemeFile(std::u16string_view theme_file, std::u16string_view target_folder) {
  const std::u16string path(theme_file);
  const UniqueFile source(CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!source) return false;

  std::array<unsigned char, kThemeHeaderSize> header{};
  if (!ReadAt(source.get(), 0, header)) return false;
  const auto count = ReadEntryCount(header);
  if (!count) return false;
  // Must come before the directory is allocated: it caps that buffer at 16384 * 528 = 8,650,752
  // bytes.
  if (*count > kMaxThemeEntries) {
    std::u16string text;
    FormatText(text, u"refused theme file of more than %d entries: %s", static_cast<int>(kMaxThemeEntries),
               path.c_str());
    OutputDebugString(text.c_str());
    return false;
  }
  const auto file_size = FileSize(source.get());
  if (!file_size) return false;
  const auto directory_start = DirectoryStart(*file_size, *count);
  if (!directory_start) return false;

  std::vector<unsigned char> directory(std::size_t{*count} * kDirectoryEntrySize);
  if (!ReadAt(source.get(), *directory_start, directory)) return false;

  // Stays behind the last check that can refuse the file, so a refused file changes nothing in the
  // folder.
  foundation::RemoveReplaceLeftovers(std::u16string(target_folder), true);
  const std::vector<PlannedEntry> entries = PlanEntries(directory, *directory_start, target_folder);
  std::uint64_t largest = 0;
  for (const PlannedEntry& entry : entries) largest = std::max<std::uint64_t>(largest, entry.size);
  // As large as the largest entry, but at least 1 byte and at most kCopyChunk. It must not be
  // empty, as pieces of zero bytes would never use up an entry.
  std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(
      std::max<std::uint64_t>(largest, 1), kCopyChunk)));
  for (const PlannedEntry& entry : entries) CopyEntry(source.get(), entry, buffer);
  return true;
}

}  // namespace zepskins
