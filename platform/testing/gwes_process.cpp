/*
 * Spawns gwes with a pipe as its descriptor 3 and returns the process object only after a byte
 * arrives there. Start builds the arguments and environment, spawns, then polls the pipe; Stop
 * signals the process and ends in Wait, which reaps it. pid_ carries the state: positive while
 * there is a child to reap, 0 afterwards.
 */
#include "testing/gwes_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

extern char** environ;

namespace ce::testing {

std::filesystem::path TestProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

std::unique_ptr<GwesProcess> GwesProcess::Start(const std::filesystem::path& device) {
  return Start(device, Options{});
}

std::unique_ptr<GwesProcess> GwesProcess::Start(const std::filesystem::path& device, const Options& options) {
  int ready[2];
  // Close-on-exec keeps the pipe's original descriptors out of the child; the copy made by dup2
  // does not carry the flag.
  if (::pipe2(ready, O_CLOEXEC) != 0) return nullptr;
  std::vector<std::string> args = options.wrapper;
  args.push_back((TestProgramFolder() / "gwes").string());
  if (options.headless) args.push_back("--headless");
  if (!options.paced) args.push_back("--unpaced");
  args.push_back("--ready-fd");
  args.push_back("3");
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change from here until the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> env_strings;
  // An inherited CE_DEVICE is dropped, so the child's environment holds just the one added below.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("CE_DEVICE=", 0) != 0) env_strings.emplace_back(*e);
  env_strings.push_back("CE_DEVICE=" + device.string());
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  // The ready pipe's write end becomes descriptor 3 of the child.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  if (spawned != 0) {
    ::close(ready[0]);
    return nullptr;
  }
  std::unique_ptr<GwesProcess> process(new GwesProcess(pid, device, !options.wrapper.empty()));
  pollfd wait{ready[0], POLLIN, 0};
  char buffer[16] = {};
  // The parent has closed its write end, so a child that exits early causes a hang-up: poll
  // returns 1, read gives 0, and the start fails without waiting out the timeout.
  const bool got = ::poll(&wait, 1, options.ready_timeout_ms) == 1 && ::read(ready[0], buffer, sizeof buffer) > 0;
  ::close(ready[0]);
  if (!got) return nullptr;  // the destructor stops what started
  return process;
}

GwesProcess::~GwesProcess() { Stop(); }

pid_t GwesProcess::ServerPid() const {
  std::ifstream file(device_ / "run" / "gwes.pid");
  pid_t pid = 0;
  file >> pid;
  return pid;
}

int GwesProcess::Stop() {
  if (pid_ <= 0) return -1;
  // Through a wrapper, gwes itself is told (a wrapper need not pass signals on).
  if (wrapped_) {
    const pid_t server = ServerPid();
    std::ifstream comm("/proc/" + std::to_string(server) + "/comm");
    std::string name;
    // The pid file may be stale and its number reused, so the process name is checked before the
    // signal is sent.
    if (server > 0 && server != pid_ && comm >> name && name == "gwes") ::kill(server, SIGTERM);
  }
  ::kill(pid_, SIGTERM);
  return Wait();
}

int GwesProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // Clearing the pid makes a later Stop, Wait or destructor return at once, so a reaped number is
  // not signalled again.
  pid_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace ce::testing
