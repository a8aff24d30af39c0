/*
 * Runs the test client program as a process of its own and reads its standard output through a
 * pipe, line by line. The constructor spawns it and waits for its ready line, which carries the
 * two values kept from it. NextLine collects output in a shared buffer, and LineStartingWith
 * filters what NextLine returns. Destruction kills the process before the pipe is closed.
 */
#include "client_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <vector>

#include "testing/gwes_process.h"

extern char** environ;

namespace ce::gwes::testing {

ClientProcess::ClientProcess(const std::string& class_name, int x, int y, int width, int height,
                             const std::string& rgb) {
  int pipe_fds[2];
  // Close-on-exec keeps both pipe ends out of the new program except for the copy made as its
  // descriptor 1. The parent closes its own write end too, or reading would never see the end of
  // output.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return;
  std::vector<std::string> args = {(ce::testing::TestProgramFolder() / "gwes_test_client").string(),
                                   class_name, std::to_string(x), std::to_string(y), std::to_string(width),
                                   std::to_string(height), rgb};
  // The pointers lead into the strings of args, which must stay unchanged until the spawn returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
  const int spawned = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  out_ = pipe_fds[0];
  if (spawned != 0) {
    pid_ = 0;
    return;
  }
  if (const auto line = LineStartingWith("ready ")) {
    // 6 is the length of the prefix "ready ".
    std::istringstream words(line->substr(6));
    words >> hwnd_ >> ping_id_;
  }
}

ClientProcess::~ClientProcess() {
  Kill();
  if (out_ >= 0) ::close(out_);
}

void ClientProcess::Kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  // Once reaped, the pid may be reused by the system; 0 makes a second Kill do nothing.
  pid_ = 0;
}

std::optional<std::string> ClientProcess::NextLine(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The buffer is looked at before the time, so a line already read is returned even with a
    // timeout of 0.
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || out_ < 0) return std::nullopt;
    pollfd wait{out_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) != 1) return std::nullopt;
    char chunk[4096];
    const ssize_t got = ::read(out_, chunk, sizeof chunk);
    // At the end of output or on an error, an unfinished last line stays in the buffer and is not
    // returned.
    if (got <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

// Lines without the prefix are discarded, and all of them share one deadline.
std::optional<std::string> ClientProcess::LineStartingWith(const std::string& prefix, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    auto line = NextLine(static_cast<int>(std::max<long long>(left.count(), 0)));
    if (!line) return std::nullopt;
    if (line->rfind(prefix, 0) == 0) return line;
  }
}

}  // namespace ce::gwes::testing
