// What an import will write, worked out from the theme file's header and directory alone before
// any file is touched. Every size and offset is computed in 64 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zepskins {

// The entry count of a theme file's first bytes; nothing when fewer than 12 bytes are given, the
// magic is not "KJ" or the version is not 1. Bytes 2 and 3 are not examined.
std::optional<std::uint32_t> ReadEntryCount(std::span<const unsigned char> header);

// Where the directory of `count` entries starts in a file of `file_size` bytes; nothing when it
// does not fit behind the header.
std::optional<std::uint64_t> DirectoryStart(std::uint64_t file_size, std::uint32_t count);

struct PlannedEntry {
  std::u16string target;
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
};

// The entries of `directory` (whole entries only) that will be written below `folder`, in
// directory order. Skipped: a name without its terminating zero, a name `EntryTarget` refuses, a
// data range that passes `data_end` (the directory's start), and every entry whose data overlaps
// another kept entry's data, so the total written never exceeds the data between header and
// directory. Entries of the same name are all kept: the later one wins on disk.
std::vector<PlannedEntry> PlanEntries(std::span<const unsigned char> directory,
                                      std::uint64_t data_end, std::u16string_view folder);

}  // namespace zepskins
