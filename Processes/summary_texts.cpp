/*
 * Formats the row count and the memory in use out of the total into fixed buffers, returned as the
 * strip's two strings.
 */
#include "summary_texts.h"

namespace processes {
namespace {

constexpr double kMegabyte = 1048576.0;
constexpr std::size_t kCapacity = 64;

}  // namespace

SummaryTexts MakeSummaryTexts(int rows, const MEMORYSTATUS& memory) {
  char16_t processes[kCapacity] = {};
  swprintf(processes, kCapacity, u"%d Processes", rows);
  // Subtracted as double, so more available than total would give a negative figure, not a wrapped
  // one.
  const double used = (static_cast<double>(memory.dwTotalPhys) - memory.dwAvailPhys) / kMegabyte;
  char16_t figures[kCapacity] = {};
  swprintf(figures, kCapacity, u"%.01f MB of %.01f MB", used, memory.dwTotalPhys / kMegabyte);
  return {processes, figures};
}

}  // namespace processes
