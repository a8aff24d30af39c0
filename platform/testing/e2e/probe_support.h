// What the end-to-end tests' device programs (probes) share: how they write numbers into the lines
// they log, and the tally of the rows an owner-data control asked for while it painted once.
#pragma once

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>

namespace ce::testing::e2e {

// " 1 2 3": the numbers of a logged line, each after a space.
inline std::string NumberList(std::initializer_list<long> values) {
  std::string line;
  for (const long v : values) line += " " + std::to_string(v);
  return line;
}

// The rows one paint asked for: how many, and the lowest and highest index.
struct PaintAsk {
  int asked = 0;
  int lowest = INT_MAX;
  int highest = -1;

  void Add(int row) {
    ++asked;
    lowest = std::min(lowest, row);
    highest = std::max(highest, row);
  }
  // " ASKED LOWEST HIGHEST", for a log line.
  std::string Numbers() const { return NumberList({asked, lowest, highest}); }
};

}  // namespace ce::testing::e2e
