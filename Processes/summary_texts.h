// The texts of the summary strip under the process list.
#pragma once

#include <string>

#include <windows.h>

namespace processes {

struct SummaryTexts {
  std::u16string processes;  // "%d Processes"
  std::u16string memory;     // "%.01f MB of %.01f MB": in use and total physical memory
};

SummaryTexts MakeSummaryTexts(int rows, const MEMORYSTATUS& memory);

}  // namespace processes
