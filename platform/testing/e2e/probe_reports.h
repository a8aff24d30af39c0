// What a probe program's reports of the window in front are made of: rectangles and texts as the
// log lines write them, and the numbering that lets a test read a whole report back.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "windows.h"

namespace ce::testing::e2e {

// "L T R B".
inline std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

// A text for a log line: ASCII as it is, anything else as '?'.
inline std::string AsciiText(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Logs a report (lines ending in '\n') only when it differs from the last one: each line as
// "r<n> <line>" under a new n, then "r<n> end", so that a test takes only whole reports.
class ChangedReports {
 public:
  explicit ChangedReports(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

  void Offer(const std::string& report) {
    if (report == last_) return;
    last_ = report;
    const std::string prefix = "r" + std::to_string(++sequence_) + " ";
    std::size_t start = 0;
    for (std::size_t end = report.find('\n'); end != std::string::npos; end = report.find('\n', start)) {
      log_(prefix + report.substr(start, end - start));
      start = end + 1;
    }
    log_(prefix + "end");
  }

 private:
  std::function<void(const std::string&)> log_;
  std::string last_;
  int sequence_ = 0;
};

}  // namespace ce::testing::e2e
