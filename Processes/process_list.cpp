/*
 * Builds the data behind the rows: one process walk names the programs, and the given source is
 * asked for a heap total during each visit, before the entries are sorted. The totals are
 * therefore taken one after another, not at a single moment.
 */
#include "process_list.h"

#include <algorithm>

#include "process_walk.h"

namespace processes {
namespace {

constexpr double kKilobyte = 1024.0;
constexpr double kKilobytesShownAsMegabytes = 1000.0;
constexpr std::size_t kSizeTextCapacity = 64;

}  // namespace

std::uint64_t GetProcessHeapBytes(DWORD processId) {
  std::uint64_t bytes = 0;
  ForEachHeapBlock(processId, [&](const HEAPENTRY32& block) { bytes += block.dwBlockSize; });
  return bytes;
}

std::optional<std::vector<ProcessEntry>> ReadProcessList(const HeapBytesSource& heapBytes) {
  std::vector<ProcessEntry> entries;
  const bool listed = ForEachProcess([&](const PROCESSENTRY32& process) {
    entries.push_back({process.szExeFile, static_cast<double>(heapBytes(process.th32ProcessID)), process.th32ProcessID});
  });
  // Tells a failed snapshot from an empty list, which would come back as an empty vector.
  if (!listed) return std::nullopt;
  SortByHeap(entries);
  return entries;
}

void SortByHeap(std::vector<ProcessEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ProcessEntry& a, const ProcessEntry& b) { return a.heapBytes > b.heapBytes; });
}

std::u16string SizeText(double heapBytes) {
  // The unit changes at 1000 KB but megabytes divide by 1024: 1,022,976 bytes give "999.0 KB",
  // 1,024,000 bytes give "1.0 MB".
  const double kilobytes = heapBytes / kKilobyte;
  char16_t text[kSizeTextCapacity] = {};
  if (kilobytes >= kKilobytesShownAsMegabytes)
    swprintf(text, kSizeTextCapacity, u"%.01f MB", kilobytes / kKilobyte);
  else
    swprintf(text, kSizeTextCapacity, u"%0.1f KB", kilobytes);
  return text;
}

}  // namespace processes
