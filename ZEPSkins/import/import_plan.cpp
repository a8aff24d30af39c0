/*
 * Checks a theme file's header, locates the directory at the file's very end and turns its entries
 * into a list of writes. The three public functions build on each other: the count from
 * ReadEntryCount goes into DirectoryStart, whose result is the data_end that PlanEntries measures
 * each entry against. A bad header or directory size yields nothing at all, while a bad entry is
 * merely left out.
 */
#include "import/import_plan.h"

#include <algorithm>
#include <numeric>

#include "import/entry_target.h"
#include "import/theme_file_format.h"

namespace zepskins {
namespace {

std::optional<std::u16string> EntryName(const unsigned char* entry) {
  std::u16string name;
  for (std::size_t i = 0; i < kEntryNameUnits; ++i) {
    const char16_t unit = ReadU16(entry + 2 * i);
    if (unit == 0) return name;
    name.push_back(unit);
  }
  // All kEntryNameUnits units were read without a zero; going on would run into the entry's other
  // fields.
  return std::nullopt;
}

// Drops every entry whose data shares a byte with another entry's. Empty ranges share nothing.
void DropOverlaps(std::vector<PlannedEntry>& entries) {
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::erase_if(order, [&](std::size_t i) { return entries[i].size == 0; });
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return entries[a].offset < entries[b].offset; });
  std::vector<bool> overlaps(entries.size(), false);
  std::uint64_t furthest_end = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const PlannedEntry& entry = entries[order[k]];
    const std::uint64_t end = entry.offset + entry.size;
    // The furthest end so far is compared, not the previous entry's: with ranges 0-10, 2-4 and
    // 6-8, the third clears the second but still lies inside the first.
    if (k > 0 && entry.offset < furthest_end) overlaps[order[k]] = true;
    // Looking at the next entry is enough, since in offset order no later one starts before it.
    if (k + 1 < order.size() && entries[order[k + 1]].offset < end) overlaps[order[k]] = true;
    furthest_end = std::max(furthest_end, end);
  }
  std::size_t index = 0;
  // The flags are indexed by directory position, which holds because only `order` was sorted,
  // never `entries`.
  std::erase_if(entries, [&](const PlannedEntry&) { return overlaps[index++]; });
}

}  // namespace

std::optional<std::uint32_t> ReadEntryCount(std::span<const unsigned char> header) {
  if (header.size() < kThemeHeaderSize) return std::nullopt;
  if (ReadU16(header.data() + kHeaderMagicOffset) != kThemeFileMagic) return std::nullopt;
  if (ReadU32(header.data() + kHeaderVersionOffset) != kThemeFileVersion) return std::nullopt;
  return ReadU32(header.data() + kHeaderCountOffset);
}

std::optional<std::uint64_t> DirectoryStart(std::uint64_t file_size, std::uint32_t count) {
  const std::uint64_t directory_size = std::uint64_t{count} * kDirectoryEntrySize;
  // The header size is tested first so that the subtraction cannot wrap below zero.
  if (file_size < kThemeHeaderSize || directory_size > file_size - kThemeHeaderSize) {
    return std::nullopt;
  }
  return file_size - directory_size;
}

std::vector<PlannedEntry> PlanEntries(std::span<const unsigned char> directory,
                                      std::uint64_t data_end, std::u16string_view folder) {
  std::vector<PlannedEntry> entries;
  for (std::size_t at = 0; at + kDirectoryEntrySize <= directory.size(); at += kDirectoryEntrySize) {
    const unsigned char* entry = directory.data() + at;
    const auto name = EntryName(entry);
    if (!name) continue;
    auto target = EntryTarget(*name, folder);
    if (!target) continue;
    const std::uint32_t size = ReadU32(entry + kEntrySizeOffset);
    const std::uint64_t offset = ReadU32(entry + kEntryDataOffset);
    // Subtracting after the first test avoids wrapping: with data_end 100 and offset 90, size 10
    // is kept and 11 skipped.
    if (offset > data_end || size > data_end - offset) continue;
    entries.push_back(PlannedEntry{std::move(*target), offset, size});
  }
  // Runs after the other checks, so an entry already refused cannot knock out a good one it
  // overlaps.
  DropOverlaps(entries);
  return entries;
}

}  // namespace zepskins
