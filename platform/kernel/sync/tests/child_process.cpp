/*
 * Starts the helper program with its standard output on a pipe and follows it from the test. The
 * constructor spawns it, ReadLine takes its output line by line, and Wait or Kill reaps it. pid_
 * is positive only while there is a child to reap, which is what keeps the later calls from acting
 * on a process that is gone.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "testing/temp_device.h"

extern char** environ;

namespace ce::testing {
namespace {

std::filesystem::path ChildProgram() {
  // Found beside the test binary, whatever the working directory is.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ce_kernel_sync_child";
}

}  // namespace

ChildProcess::ChildProcess(std::initializer_list<std::string> arguments) {
  int pipe_ends[2];
  // Both ends close on exec; the copy made by dup2 does not, so the child keeps only its standard
  // output.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
  const std::string program = ChildProgram().string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments);
  std::vector<char*> argv;
  // These point into words, which must not change before the spawn.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The child belongs to the same device as the tests.
  std::string device = "CE_DEVICE=" + TestDevicePath().string();
  std::vector<char*> envp;
  for (char** entry = environ; *entry; ++entry) {
    // Dropped so that the child finds a single CE_DEVICE, the one added below.
    if (std::string_view(*entry).starts_with("CE_DEVICE=")) continue;
    envp.push_back(*entry);
  }
  envp.push_back(device.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
    pid_ = -1;
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  output_ = pipe_ends[0];
}

ChildProcess::~ChildProcess() {
  Kill();
  if (output_ >= 0) ::close(output_);
}

std::optional<std::string> ChildProcess::ReadLine(int timeout_ms) {
  // One deadline covers the whole call, however many pieces the line arrives in.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (const auto end = buffered_.find('\n'); end != std::string::npos) {
      std::string line = buffered_.substr(0, end);
      buffered_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return std::nullopt;
    pollfd ready{output_, POLLIN, 0};
    // A timeout or an interrupting signal goes back to the deadline check.
    if (::poll(&ready, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[256];
    const ssize_t got = ::read(output_, chunk, sizeof chunk);
    // At end of output an unfinished last line is not returned.
    if (got <= 0) return std::nullopt;
    buffered_.append(chunk, static_cast<std::size_t>(got));
  }
}

int ChildProcess::Wait(int timeout_ms) {
  if (pid_ <= 0) return -1;
  // A pidfd becomes readable when the process ends, which gives the wait a timeout that waitpid
  // lacks.
  const int exited = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  if (exited < 0) return -1;
  pollfd ready{exited, POLLIN, 0};
  const bool ended = ::poll(&ready, 1, timeout_ms) == 1;
  ::close(exited);
  int status = 0;
  if (!ended || ::waitpid(pid_, &status, 0) != pid_) return -1;
  // Already reaped, so the destructor must not signal a pid that may have been reused.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace ce::testing
