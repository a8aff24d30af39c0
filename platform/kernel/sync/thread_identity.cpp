/*
 * Identifies a thread by process id, thread id and kernel start time, and tells later whether that
 * same thread still runs. The start time, read from /proc, keeps a reused id from passing for the
 * thread that had it before. The current identities are cached per thread, while IsAlive reads
 * /proc afresh.
 */
#include "kernel/sync/thread_identity.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace ce {
namespace {

struct StatFields {
  char state;
  std::uint64_t start_time;
};

// Reads the state (field 3) and start time (field 22) of /proc/<pid>/task/<tid>/stat. The command
// name in field 2 may hold spaces and parentheses, so fields are counted from the last ')'.
std::optional<StatFields> ReadStat(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::array<char, 1024> buffer;
  const ssize_t length = ::read(fd, buffer.data(), buffer.size());
  ::close(fd);
  if (length <= 0) return std::nullopt;
  const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
  const auto close = text.rfind(')');
  // The state sits two places after the ')', past a space; the check makes sure there is text
  // there and beyond it.
  if (close == std::string_view::npos || close + 3 >= text.size()) return std::nullopt;
  std::string_view rest = text.substr(close + 2);
  const char state = rest.front();
  // Starts at field 3 and skips 19 spaces, which leaves rest at field 22.
  for (int field = 3; field < 22; ++field) {
    const auto space = rest.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(space + 1);
  }
  std::uint64_t start = 0;
  if (std::from_chars(rest.data(), rest.data() + rest.size(), start).ec != std::errc())
    return std::nullopt;
  return StatFields{state, start};
}

std::optional<StatFields> StatOf(std::int32_t pid, std::int32_t tid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/task/%d/stat", pid, tid);
  return ReadStat(path);
}

ThreadIdentity Identify(std::int32_t pid, std::int32_t tid) {
  const auto stat = StatOf(pid, tid);
  // A start time of 0 stands for a stat that could not be read.
  return ThreadIdentity{pid, tid, stat ? stat->start_time : 0};
}

}  // namespace

const ThreadIdentity& CurrentThreadIdentity() {
  thread_local ThreadIdentity identity;
  // A forked child has another thread id than the copied one, so it reads its identity anew.
  if (identity.tid != ::gettid()) identity = Identify(::getpid(), ::gettid());
  return identity;
}

const ThreadIdentity& CurrentProcessIdentity() {
  // Not cached across fork: a child must not pass for its parent.
  thread_local ThreadIdentity identity;
  // On Linux the main thread's id equals the process id, so the process is represented by its main
  // thread.
  if (identity.pid != ::getpid()) identity = Identify(::getpid(), ::getpid());
  return identity;
}

bool IsAlive(const ThreadIdentity& identity) {
  if (identity.empty()) return false;
  const auto stat = StatOf(identity.pid, identity.tid);
  // A zombie (Z) or dead (X) thread can still have a stat entry, so finding one is not enough.
  return stat && stat->state != 'Z' && stat->state != 'X' &&
         stat->start_time == identity.start_time;
}

}  // namespace ce
