// The power test child on the test's device (CE_DEVICE is inherited), talked to by lines.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

extern char** environ;

namespace hardware_test {

// Owns the child process and the test's ends of its two pipes. The constructor reports failure
// only through started(), which must be checked before Ask, as output_ may be null.
class ChildProcess {
 public:
  ChildProcess() {
    int input[2];
    int output[2];
    // Close-on-exec keeps the test's ends out of the child; the dup2 copies on stdin and stdout
    // lose the flag and stay open.
    if (::pipe2(input, O_CLOEXEC) != 0) return;
    if (::pipe2(output, O_CLOEXEC) != 0) {
      ::close(input[0]);
      ::close(input[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    char program[] = POWER_CHILD;
    char* argv[] = {program, nullptr};
    // A failed spawn leaves pid_ unspecified, so it is set back for Kill and started().
    if (::posix_spawn(&pid_, POWER_CHILD, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    // The child's ends are closed here once it has its own. If the test kept output[1], a dead
    // child would give no end of file and Ask would wait forever.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = ::fdopen(output[0], "r");
  }

  ~ChildProcess() {
    if (input_ >= 0) ::close(input_);
    Kill();
    if (output_) std::fclose(output_);
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && output_; }

  // Sends a command and reads the child's answer line.
  std::optional<std::string> Ask(const std::string& command) {
    const std::string text = command + "\n";
    if (::write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::nullopt;
    // An answer must fit in 255 characters with its newline; the rest of a longer one would be
    // read as the next answer.
    char line[256];
    if (!std::fgets(line, sizeof line, output_)) return std::nullopt;
    std::string answer(line);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }

  void Kill() {
    // Makes a repeated Kill harmless, as when the destructor follows a test's own. Passed to kill,
    // -1 would signal every process it may reach.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
};

}  // namespace hardware_test
