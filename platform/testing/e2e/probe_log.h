// The lines a probe program writes to the device log under its own source name, read back by the
// end-to-end test that drives it.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ce::testing::e2e {

class ProbeLog {
 public:
  // `source`: the name the probe logs under ("dlgprobe").
  explicit ProbeLog(std::string source);

  // The probe's lines written after `mark` (a LogMark()), without their time and source.
  std::vector<std::string> Lines(std::size_t mark) const;
  // Waits until `text` is one of those lines.
  bool Logged(std::size_t mark, const std::string& text,
              std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
  // Whether `text` is none of them now (no wait).
  bool NeverLogged(std::size_t mark, const std::string& text) const;
  // When the first such line was logged, as its stamp says (the time since the Unix epoch);
  // nothing when it is not there now.
  std::optional<std::chrono::milliseconds> TimeLogged(std::size_t mark, const std::string& text) const;

 private:
  // Gives `visit` each of the probe's lines after `mark`, whole and as its text alone (without its
  // time and source), until it answers false.
  void Visit(std::size_t mark, const std::function<bool(const std::string& line, const std::string& text)>& visit) const;

  std::string marker_;  // "<source>: "
};

}  // namespace ce::testing::e2e
