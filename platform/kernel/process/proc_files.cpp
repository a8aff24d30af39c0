/*
 * Reads small text files under /proc and picks single numbers out of them. The start time comes
 * from a fixed position in "stat", the memory and thread figures from named lines in "status" and
 * "smaps_rollup". A file that can't be opened or a number that can't be parsed becomes nullopt,
 * which the callers turn into a default or pass on.
 */
#include "kernel/process/proc_files.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

namespace ce {
namespace {

constexpr std::size_t kMaxProcFile = 16 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  // Files in /proc report no useful size, so a fixed buffer is filled and then cut to what was
  // read; text beyond 16 KiB is dropped.
  std::string text(kMaxProcFile, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

std::string ProcPath(pid_t pid, const char* file) {
  return "/proc/" + std::to_string(pid) + "/" + file;
}

// Blanks are skipped by hand because from_chars doesn't accept them. Parsing stops at the first
// character that is no digit, and a number too large for 64 bits gives nullopt.
std::optional<std::uint64_t> ParseNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// The number after "Name:" on its own line ("VmRSS:   1234 kB"), scaled by the unit when given.
std::optional<std::uint64_t> Field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The colon must follow directly, so a name that is only the beginning of a longer one doesn't
    // match.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':')
      continue;
    line.remove_prefix(name.size() + 1);
    auto value = ParseNumber(line);
    if (!value) return std::nullopt;
    // "1234 kB" gives 1234 * 1024 = 1263616 bytes; a plain count such as Threads is returned as it
    // is.
    return line.find("kB") != std::string_view::npos ? *value * 1024 : *value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> ProcessStartTime(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  auto text = ReadSmallFile(ProcPath(pid, "stat"));
  if (!text) return std::nullopt;
  // The command name may hold spaces and parentheses: the fields start after its last ')'.
  const auto close = text->rfind(')');
  if (close == std::string::npos || close + 2 >= text->size()) return std::nullopt;
  std::string_view fields = std::string_view(*text).substr(close + 2);
  const char state = fields.front();
  // A zombie still has its stat file and pid, but counts as ended here.
  if (state == 'Z' || state == 'X' || state == 'x') return std::nullopt;
  // starttime is field 22 overall, the 20th after the command name.
  for (int field = 3; field < 22; ++field) {
    const auto space = fields.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    fields.remove_prefix(space + 1);
  }
  return ParseNumber(fields);
}

std::optional<ProcessMemory> ReadProcessMemory(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  auto status = ReadSmallFile(ProcPath(pid, "status"));
  if (!status) return std::nullopt;
  ProcessMemory memory;
  memory.resident_bytes = Field(*status, "VmRSS").value_or(0);
  memory.threads = static_cast<std::uint32_t>(std::min<std::uint64_t>(Field(*status, "Threads").value_or(1), 0xFFFF));
  memory.private_bytes = Field(*status, "RssAnon").value_or(0);
  // The rollup may be unreadable for another user's process. The RssAnon figure then stands, as it
  // does when either of the two private counts is missing.
  if (auto rollup = ReadSmallFile(ProcPath(pid, "smaps_rollup"))) {
    const auto clean = Field(*rollup, "Private_Clean");
    const auto dirty = Field(*rollup, "Private_Dirty");
    if (clean && dirty) memory.private_bytes = *clean + *dirty;
  }
  return memory;
}

}  // namespace ce
