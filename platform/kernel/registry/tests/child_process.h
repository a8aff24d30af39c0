// A registry_test_child process on the test's device, with pipes to its stdin and stdout.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "testing/temp_device.h"

extern char** environ;

namespace registry_test {

// Owns the child and the parent's ends of both pipes. Check started() after construction, because
// the constructor reports no error itself.
class ChildProcess {
 public:
  explicit ChildProcess(std::vector<std::string> args) {
    int input[2];
    int output[2];
    // Without O_CLOEXEC the child would inherit the write end of its own stdin and never see end
    // of file. The copies made by adddup2 do not carry the flag.
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

    args.insert(args.begin(), REGISTRY_TEST_CHILD);
    std::vector<char*> argv;
    // The pointers are taken after the last insertion, since a growing vector may move its
    // strings.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // The inherited setting is left out, so the child sees just the one appended below.
    for (char** entry = environ; *entry; ++entry)
      if (std::strncmp(*entry, "CE_DEVICE=", 10) != 0) environment.emplace_back(*entry);
    environment.push_back("CE_DEVICE=" + ce::testing::TestDevicePath().string());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    if (::posix_spawn(&pid_, REGISTRY_TEST_CHILD, &actions, nullptr, argv.data(), envp.data()) != 0)
      pid_ = -1;
    // The parent also closes the child's ends; if it kept the write end of the output, ReadLine
    // would not see end of file when the child exits.
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    input_ = input[1];
    output_ = ::fdopen(output[0], "r");
  }

  ~ChildProcess() {
    CloseInput();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      // Reaps the killed child so that it does not remain a zombie.
      Wait();
    }
    if (output_) std::fclose(output_);
  }

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0 && output_; }

  bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    // A partial write counts as a failure too.
    return ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  void CloseInput() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
  }

  std::optional<std::string> ReadLine() {
    // A line longer than 127 characters arrives in several pieces.
    char line[128];
    if (!std::fgets(line, sizeof(line), output_)) return std::nullopt;
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  void Kill() { ::kill(pid_, SIGKILL); }

  // The exit status (or 128 + the signal), once the process has ended.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    // Forgetting the pid makes a second Wait return -1 and keeps the destructor from signalling a
    // process that has since been given the same id.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
};

}  // namespace registry_test
