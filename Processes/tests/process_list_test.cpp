/*
 * Checks the texts and the ordering behind the process list without a dialog or running programs.
 * Each test passes fixed values to one function and compares the result, with the texts narrowed
 * so that failures print readably.
 */
#include "process_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_reclaim.h"
#include "summary_texts.h"

namespace processes {
namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

TEST(ProcessListTest, SizeTextSwitchesToMegabytesAtAThousandKilobytes) {
  const struct {
    double bytes;
    const char* text;
  } cases[] = {
      {0, "0.0 KB"},
      {1023, "1.0 KB"},
      {1536, "1.5 KB"},
      {1023999, "1000.0 KB"},       // K just below 1000
      {1024000, "1.0 MB"},          // K = 1000: 0.98 MB, rounded by the format
      {1048576, "1.0 MB"},
      {5.5 * 1048576, "5.5 MB"},
      {0xEFF00000, "3839.0 MB"},    // the most a snapshot gives for one process
      {6442450944.0, "6144.0 MB"},  // beyond 32 bits
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(SizeText(c.bytes)), c.text) << c.bytes;
}

// The ids number the entries in input order, so the sorted ids show how ties fell: 2 and 4 hold 20
// bytes, 1, 3 and 6 hold 10, and 5 holds none.
TEST(ProcessListTest, LargestHeapFirstAndEqualSizesKeepTheirOrder) {
  std::vector<ProcessEntry> entries{
      {u"a.exe", 10, 1}, {u"b.exe", 20, 2}, {u"c.exe", 10, 3}, {u"d.exe", 20, 4}, {u"e.exe", 0, 5}, {u"f.exe", 10, 6}};
  SortByHeap(entries);
  std::vector<DWORD> order;
  for (const auto& entry : entries) order.push_back(entry.processId);
  EXPECT_EQ(order, (std::vector<DWORD>{2, 4, 1, 3, 6, 5}));
}

// Two 32-bit figures can differ by up to 4294967295 either way, more than a signed 32-bit number
// holds. The last case crosses the sign bit.
TEST(ProcessListTest, ReclaimedIsTheSignedDifferenceOfTheTwoFigures) {
  const struct {
    DWORD before;
    DWORD after;
    const char* text;
  } cases[] = {
      {1000, 1500, "Reclaimed 500 bytes"},
      {1500, 1000, "Reclaimed -500 bytes"},
      {7, 7, "Reclaimed 0 bytes"},
      {0, 0xFFFFFFFF, "Reclaimed 4294967295 bytes"},
      {0xFFFFFFFF, 0, "Reclaimed -4294967295 bytes"},
      {0x7FFFFFFF, 0x80000001, "Reclaimed 2 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(ReclaimedText(c.before, c.after)), c.text);
}

TEST(ProcessListTest, SummaryCountsTheRowsAndShowsUsedOfTotalMemory) {
  MEMORYSTATUS memory{};
  memory.dwTotalPhys = 64u << 20;
  // Available is 64 - 24 - 0.5 = 39.5 MB, which leaves 24.5 MB in use.
  memory.dwAvailPhys = (64u << 20) - (24u << 20) - (512u << 10);
  const SummaryTexts texts = MakeSummaryTexts(7, memory);
  EXPECT_EQ(Narrow(texts.processes), "7 Processes");
  EXPECT_EQ(Narrow(texts.memory), "24.5 MB of 64.0 MB");
}

}  // namespace
}  // namespace processes
