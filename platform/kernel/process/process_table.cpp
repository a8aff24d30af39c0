/*
 * Writes, reads and prunes the text entries that record device processes. Registration builds an
 * entry in a side file and renames it into place, so a reader finds a whole entry or none. Listing
 * and lookup both go through ReadLiveEntry, which parses the file, compares its start time with
 * the one the host reports for that pid, and deletes the file when they differ or the pid is gone.
 * Nothing is cached in memory: the folder is the only shared state.
 */
#include "kernel/process/process_table.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "kernel/device/device_root.h"
#include "kernel/files/host_name.h"
#include "kernel/process/proc_files.h"

namespace ce {
namespace {

constexpr std::size_t kMaxEntrySize = 4096;

std::filesystem::path TableFolder() { return DeviceRunDir() / "processes"; }
std::filesystem::path EntryPath(pid_t pid) { return TableFolder() / std::to_string(pid); }

// True only when the whole text is one number that fits the type: "12x", "" and an overflowing
// value all fail. On failure the value keeps what it held.
template <class Number>
bool ParseInto(std::string_view text, Number& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "start=<ticks>\nparent=<pid>\nprogram=<UTF-8 device path>\n"
std::optional<DeviceProcess> ReadEntry(pid_t pid) {
  std::ifstream file(EntryPath(pid));
  if (!file) return std::nullopt;
  // At most kMaxEntrySize bytes are read, so an oversized file costs no more than a full entry;
  // gcount then trims the buffer to what was there.
  std::string text(kMaxEntrySize, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  DeviceProcess process;
  process.pid = pid;
  bool have_start = false;
  bool have_program = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view key(line.data(), equals);
    const std::string_view value = std::string_view(line).substr(equals + 1);
    if (key == "start") {
      have_start = ParseInto(value, process.start_time);
    } else if (key == "parent") {
      ParseInto(value, process.parent);
    } else if (key == "program") {
      auto program = FromHostName(value);
      if (program) process.program = std::move(*program);
      have_program = program.has_value();
    }
  }
  if (!have_start || !have_program) return std::nullopt;
  return process;
}

// A pid alone proves nothing, since the host reuses pids; pid and start time together identify the
// process.
bool IsAlive(const DeviceProcess& process) {
  const auto start = ProcessStartTime(process.pid);
  return start && *start == process.start_time;
}

// An entry that cannot be read was being written or is damaged: it is left to its writer, or to
// the dead-process cleaning once its pid has gone.
std::optional<DeviceProcess> ReadLiveEntry(pid_t pid) {
  auto process = ReadEntry(pid);
  if (process && IsAlive(*process)) return process;
  if (process || !ProcessStartTime(pid)) {
    std::error_code ignored;
    std::filesystem::remove(EntryPath(pid), ignored);
  }
  return std::nullopt;
}

}  // namespace

bool RegisterDeviceProcess(const DeviceProcess& process) {
  const auto program = ToHostName(process.program);
  // A line break in the path would end the program line early and let the rest be read as further
  // fields.
  if (!program || program->find('\n') != std::string::npos) return false;
  std::error_code error;
  std::filesystem::create_directories(TableFolder(), error);
  const auto path = EntryPath(process.pid);
  // Parent and child both write the child's entry: each writes aside under its own name.
  const auto aside = path.string() + "." + std::to_string(::getpid()) + ".new";
  {
    std::ofstream out(aside, std::ios::trunc);
    out << "start=" << process.start_time << "\nparent=" << process.parent << "\nprogram=" << *program
        << '\n';
    // Flushing first makes a failed write show in the stream state before the rename publishes the
    // file.
    out.flush();
    if (!out) return false;
  }
  std::filesystem::rename(aside, path, error);
  return !error;
}

void UnregisterDeviceProcess(pid_t pid, std::uint64_t start_time) {
  auto process = ReadEntry(pid);
  if (!process || process->start_time != start_time) return;
  std::error_code ignored;
  std::filesystem::remove(EntryPath(pid), ignored);
}

std::vector<DeviceProcess> ListDeviceProcesses() {
  std::vector<DeviceProcess> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(TableFolder(), error)) {
    pid_t pid = 0;
    // Side files such as "812.790.new" do not parse as a whole number and are skipped here.
    if (!ParseInto(entry.path().filename().string(), pid) || pid <= 0) continue;
    if (auto process = ReadLiveEntry(pid)) processes.push_back(std::move(*process));
  }
  // Start times count in ticks, so two processes can share one; the pid then settles the order.
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) {
    return a.start_time != b.start_time ? a.start_time < b.start_time : a.pid < b.pid;
  });
  return processes;
}

std::optional<DeviceProcess> FindDeviceProcess(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  return ReadLiveEntry(pid);
}

}  // namespace ce
