// run ps log install: the device's programs and its log (no running gwes needed).
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "commands.h"
#include "exit_codes.h"
#include "installer.h"
#include "kernel/device/device_root.h"
#include "kernel/text/convert.h"
#include "tlhelp32.h"
#include "windows.h"

namespace cectl {
namespace {

class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ && handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// While alive, this process's standard output and error go to a file, so that a program started
// meanwhile writes there rather than into whatever reads cectl's output (a pipe would otherwise
// stay open for as long as the program runs).
class OutputToFile {
 public:
  explicit OutputToFile(const std::filesystem::path& file)
      : saved_out_(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0)),
        saved_err_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    std::fflush(nullptr);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~OutputToFile() {
    std::fflush(nullptr);
    if (saved_out_ >= 0) ::dup2(saved_out_, STDOUT_FILENO);
    if (saved_err_ >= 0) ::dup2(saved_err_, STDERR_FILENO);
    if (saved_out_ >= 0) ::close(saved_out_);
    if (saved_err_ >= 0) ::close(saved_err_);
  }
  OutputToFile(const OutputToFile&) = delete;
  OutputToFile& operator=(const OutputToFile&) = delete;

 private:
  int saved_out_;
  int saved_err_;
};

// The program, quoted when it has a space, then the arguments joined by blanks as they stand: a
// device program gets one command line and reads it as its own, quotes included, so cectl adds
// none ("/F\My Documents\x.zepskin" reaches the program as typed).
std::u16string CommandLineOf(const RunOptions& options) {
  const std::u16string program = ce::Utf8ToWide(options.program);
  std::u16string line = program.find(u' ') == std::u16string::npos ? program : u"\"" + program + u"\"";
  for (const auto& arg : options.program_args) line += u" " + ce::Utf8ToWide(arg);
  return line;
}

}  // namespace

std::optional<RunOptions> ParseRunOptions(Arguments args, std::string& error) {
  RunOptions options;
  std::size_t i = 0;
  if (i < args.size() && args[i] == "--wait") {
    options.wait = true;
    ++i;
  }
  if (i == args.size()) {
    error = "run needs a device program, for example 'cectl run \"\\Windows\\ZEPShell.exe\"'";
    return std::nullopt;
  }
  options.program = args[i];
  options.program_args.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1), args.end());
  return options;
}

int RunCommand(Arguments args, Console& console) {
  std::string error;
  const auto options = ParseRunOptions(args, error);
  if (!options) {
    console.err << "cectl: " << error << '\n';
    return kExitUsage;
  }
  std::u16string line = CommandLineOf(*options);
  PROCESS_INFORMATION info{};
  BOOL started = FALSE;
  {
    // Waited for or not, the program and whatever it starts write to the device's program log:
    // a program it leaves running would otherwise hold cectl's output open after cectl ends.
    const OutputToFile detached(ce::DeviceRunDir() / "programs.out");
    started = CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info);
  }
  if (!started) {
    const DWORD code = GetLastError();
    console.err << "cectl: cannot start " << options->program << " (error " << code << ")\n";
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? kExitNoWindow : kExitFailed;
  }
  const OwnedHandle process(info.hProcess);
  const OwnedHandle thread(info.hThread);
  if (!options->wait) {
    console.out << info.dwProcessId << '\n';
    return kExitOk;
  }
  WaitForSingleObject(process.get(), INFINITE);
  DWORD exit_code = 0;
  GetExitCodeProcess(process.get(), &exit_code);
  return static_cast<int>(exit_code & 0xFF);
}

int PsCommand(Arguments, Console& console) {
  const OwnedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (snapshot.get() == INVALID_HANDLE_VALUE) {
    console.err << "cectl: the device's processes cannot be listed\n";
    return kExitFailed;
  }
  console.out << "pid\tthreads\tprogram\n";
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry))
    console.out << entry.th32ProcessID << '\t' << entry.cntThreads << '\t' << ce::WideToUtf8(entry.szExeFile)
                << '\n';
  return kExitOk;
}

int LogCommand(Arguments, Console& console) {
  std::ifstream log(ce::DeviceRunDir() / "device.log");
  if (log) console.out << log.rdbuf();
  return kExitOk;
}

int InstallCommand(Arguments args, Console& console) {
  std::string error;
  const auto package = cabinstall::ReadPackage(args[0], error);
  if (!package) {
    console.err << "cectl: " << error << '\n';
    return kExitFailed;
  }
  switch (cabinstall::Install(*package)) {
    case cabinstall::Outcome::kDone:
      return kExitOk;
    case cabinstall::Outcome::kSomeFilesFailed:
      console.err << "cectl: some files could not be installed\n";
      return kExitFailed;
    case cabinstall::Outcome::kCancelled:
      console.err << "cectl: cancelled by the package's setup\n";
      return kExitFailed;
    case cabinstall::Outcome::kFailed:
      console.err << "cectl: the package's setup library cannot be loaded\n";
      return kExitFailed;
  }
  return kExitFailed;
}

}  // namespace cectl
