// start / stop: the device's gwes as a background process of its own.
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <vector>

#include "arguments.h"
#include "commands.h"
#include "device_connection.h"
#include "exit_codes.h"
#include "kernel/core/unique_fd.h"
#include "kernel/device/device_root.h"
#include "kernel/device/device_settings.h"
#include "shell/device_state/device_state.h"

namespace cectl {
namespace {

using ce::UniqueFd;

// gwes under the sanitizers takes a while to come up on a busy machine.
constexpr int kStartTimeoutMs = 60'000;
constexpr int kStopTimeoutMs = 20'000;
// The first number after the three standard streams. gwes is told it as the text "3" in its
// arguments, so the two must change together.
constexpr int kReadyFd = 3;
// The largest width or height, in pixels, that --screen accepts.
constexpr int kMaxSide = 4096;

// Looks for gwes beside the running cectl executable, so neither the current folder nor PATH
// decides which gwes starts.
std::filesystem::path GwesProgram() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path() / "gwes";
}

// Writes only the settings that were given; the others keep what the device has stored. Each call
// stands before `&& stored`, so a failed write doesn't keep the later ones from being tried, yet
// the result is false if one of them failed.
bool ApplyScreenSettings(const StartOptions& options) {
  bool stored = true;
  if (options.width) stored = ce::SetDeviceSetting("screen.width", std::to_string(*options.width)) && stored;
  if (options.height) stored = ce::SetDeviceSetting("screen.height", std::to_string(*options.height)) && stored;
  if (options.dpi) stored = ce::SetDeviceSetting("screen.dpi", std::to_string(*options.dpi)) && stored;
  return stored;
}

// Starts gwes detached from this process's session, its output in <device>/run/gwes.out; its
// "ready" line arrives on `ready`.
pid_t SpawnGwes(const std::filesystem::path& program, const StartOptions& options, UniqueFd& ready) {
  std::array<int, 2> pipe_fds{};
  // Close-on-exec on both ends keeps the originals out of gwes, which is left with only the copy
  // placed at kReadyFd.
  if (::pipe2(pipe_fds.data(), O_CLOEXEC) != 0) return -1;
  ready = UniqueFd(pipe_fds[0]);
  // The parent's write end closes when this function returns. That matters to AwaitReady: if the
  // parent still held it, the read end would never report end of file when gwes dies early.
  UniqueFd writer(pipe_fds[1]);
  const std::string output = (ce::DeviceRunDir() / "gwes.out").string();
  const std::string path = program.string();
  const pid_t pid = ::fork();
  // The parent leaves here with the child's pid, or with -1 if the fork failed. All that follows
  // runs in the child, which never returns from this function: it becomes gwes or exits with 127.
  if (pid != 0) return pid;
  ::setsid();
  // dup2 clears close-on-exec on the copy; a pipe that already sits at the number keeps it.
  if (writer.get() == kReadyFd)
    ::fcntl(kReadyFd, F_SETFD, 0);
  else
    ::dup2(writer.get(), kReadyFd);
  const int null_in = ::open("/dev/null", O_RDONLY);
  // Appends, so the output of earlier starts is kept. If the file can't be opened, the child keeps
  // the streams it inherited from cectl.
  const int log = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (null_in >= 0) ::dup2(null_in, STDIN_FILENO);
  if (log >= 0) {
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
  }
  std::vector<const char*> argv{"gwes", "--ready-fd", "3"};  // kReadyFd
  if (options.headless) argv.push_back("--headless");
  if (options.unpaced) argv.push_back("--unpaced");
  // execv needs a null pointer after the last argument.
  argv.push_back(nullptr);
  ::execv(path.c_str(), const_cast<char* const*>(argv.data()));
  ::_exit(127);
}

// kEnded covers a closed pipe, a failed read and output that isn't the ready line.
enum class ReadyResult { kReady, kEnded, kTimeout };

// Collects what arrives on the pipe until it contains the ready line. The text is kept across
// reads because a pipe may deliver the line in pieces, such as "rea" and then "dy\n".
ReadyResult AwaitReady(int fd) {
  pollfd poll_fd{fd, POLLIN, 0};
  std::string text;
  // Fixed once before the loop, so partial reads and interrupted polls use up the same 60 seconds
  // instead of starting them anew.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return ReadyResult::kTimeout;
    const int polled = ::poll(&poll_fd, 1, static_cast<int>(left.count()));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) return ReadyResult::kTimeout;
    std::array<char, 16> buffer{};
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    // Zero means that the last write end has closed, which is how a gwes that exits before it is
    // ready shows itself, well before the timeout.
    if (got <= 0) return ReadyResult::kEnded;
    text.append(buffer.data(), static_cast<std::size_t>(got));
    if (text.find("ready\n") != std::string::npos) return ReadyResult::kReady;
    if (text.size() > 64) return ReadyResult::kEnded;
  }
}

// Gives nothing for a missing or unreadable file and for numbers outside 2 to 0x7FFFFFFF; this
// rules out 0, negative numbers and process 1 and makes the cast to pid_t lossless.
std::optional<pid_t> ReadPidFile() {
  std::ifstream in(ce::gwes::control::PidPathOf(ce::DeviceRoot()));
  long long pid = 0;
  if (!(in >> pid) || pid <= 1 || pid > 0x7FFFFFFF) return std::nullopt;
  return static_cast<pid_t>(pid);
}

// Waits for a process that is not our child to end.
bool AwaitExit(pid_t pid, int timeout_ms) {
  // waitpid works only for children, and this gwes was started by an earlier cectl. A pidfd can be
  // polled for another process too and becomes readable when that process ends.
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  // ESRCH means that the process has gone already, which is the result wanted; other errors count
  // as not ended.
  if (fd < 0) return errno == ESRCH;
  const UniqueFd owner(fd);
  pollfd poll_fd{fd, POLLIN, 0};
  int polled = 0;
  do polled = ::poll(&poll_fd, 1, timeout_ms);
  while (polled < 0 && errno == EINTR);
  return polled > 0;
}

}  // namespace

// Returns nothing, with `error` filled in, at the first option it can't accept. An option that
// lacks its value because it comes last is reported as unknown, and a repeated option overwrites
// the earlier one.
std::optional<StartOptions> ParseStartOptions(Arguments args, std::string& error) {
  StartOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--headless") {
      options.headless = true;
    } else if (args[i] == "--unpaced") {
      options.unpaced = true;
    } else if (args[i] == "--screen" && i + 1 < args.size()) {
      const std::string& size = args[++i];
      // For "480x640" the x is at 3, so the width is read from "480" and the height from what
      // starts at 4, "640". Without an x both stay empty and the size is refused.
      const auto x = size.find('x');
      const auto width = x == std::string::npos ? std::nullopt : ParseInteger(size.substr(0, x), 1, kMaxSide);
      const auto height = x == std::string::npos ? std::nullopt : ParseInteger(size.substr(x + 1), 1, kMaxSide);
      if (!width || !height) {
        error = "--screen takes WIDTHxHEIGHT, for example 480x640";
        return std::nullopt;
      }
      options.width = static_cast<int>(*width);
      options.height = static_cast<int>(*height);
    } else if (args[i] == "--dpi" && i + 1 < args.size()) {
      const auto dpi = ParseInteger(args[++i], 48, 480);
      if (!dpi) {
        error = "--dpi takes a number from 48 to 480";
        return std::nullopt;
      }
      options.dpi = static_cast<int>(*dpi);
    } else {
      error = "unknown start option " + args[i];
      return std::nullopt;
    }
  }
  return options;
}

int StartCommand(Arguments args, Console& console) {
  std::string error;
  const auto options = ParseStartOptions(args, error);
  if (!options) {
    console.err << "cectl: " << error << '\n';
    return kExitUsage;
  }
  const std::filesystem::path device = ce::DeviceRoot();
  // Comes before anything is written, so a second start leaves the settings of a running device
  // alone.
  if (ControlClient::Connect(device)) {
    console.err << "cectl: the device at " << device.string() << " is running already\n";
    return kExitFailed;
  }
  // The settings and the seeded files have to be in place before gwes is spawned.
  if (!ApplyScreenSettings(*options) || !ce::shell::SeedNewDevice()) {
    console.err << "cectl: the device at " << device.string() << " cannot be written\n";
    return kExitFailed;
  }
  const auto program = GwesProgram();
  UniqueFd ready;
  // -1 covers a failed pipe or fork only. A gwes that can't be executed shows up below as kEnded
  // with exit 127.
  const pid_t pid = SpawnGwes(program, *options, ready);
  if (pid < 0) {
    console.err << "cectl: cannot start " << program.string() << '\n';
    return kExitFailed;
  }
  switch (AwaitReady(ready.get())) {
    case ReadyResult::kReady:
      console.out << "device running at " << device.string() << " (gwes pid " << pid << ")\n";
      return kExitOk;
    case ReadyResult::kEnded: {
      int status = 0;
      ::waitpid(pid, &status, 0);
      // A death by signal is given as 128 plus the signal's number, as shells do: signal 9 reads
      // as exit 137.
      console.err << "cectl: gwes ended without starting (exit "
                  << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) << "; see "
                  << (ce::DeviceRunDir() / "gwes.out").string() << ")\n";
      return kExitFailed;
    }
    case ReadyResult::kTimeout:
      console.err << "cectl: gwes did not become ready in time\n";
      return kExitTimeout;
  }
  return kExitFailed;
}

int StopCommand(Arguments, Console& console) {
  // Read before Stop is sent, so the number is at hand even if the file goes away as gwes shuts
  // down.
  const auto pid = ReadPidFile();
  auto client = ConnectToDevice(console);
  if (!client) return kExitNoDevice;
  if (!client->Stop()) return ConnectionLost(console);
  // Stop only delivers the request; this waits for the process itself to end. Without a usable pid
  // there is nothing to wait for, and the delivered request counts as success.
  if (pid && !AwaitExit(*pid, kStopTimeoutMs)) {
    console.err << "cectl: gwes did not end in time\n";
    return kExitTimeout;
  }
  return kExitOk;
}

}  // namespace cectl
