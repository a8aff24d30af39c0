/*
 * Drives a device for end-to-end tests and reads back what it shows. Cectl is the centre: it
 * answers a few queries within this process and starts a cectl process for other commands, and
 * many HeadlessDevice methods only build its argument list. Pen steps, the window list, the
 * foreground window and screenshots go past it, over a new ControlClient for each call. The
 * constructor stops a leftover device, installs the package if asked, starts the device and waits
 * for its task bar; it reports failure through started() and failure() instead of throwing, so a
 * test has to check them first.
 */
#include "testing/e2e/headless_device.h"

#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string_view>
#include <thread>

#include "command_line.h"

#include "gwes/remote/control_protocol.h"
#include "kernel/core/unique_fd.h"
#include "kernel/text/convert.h"
#include "testing/temp_device.h"

namespace ce::testing::e2e {
namespace {

// Makes one shell word for std::system. A quote inside the text closes the string, adds an escaped
// quote and opens the string again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The file actions of one posix_spawn.
struct SpawnActions {
  // ok records whether the init worked, so that the destructor does not destroy actions that were
  // never set up.
  SpawnActions() : ok(::posix_spawn_file_actions_init(&actions) == 0) {}
  ~SpawnActions() {
    if (ok) ::posix_spawn_file_actions_destroy(&actions);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t actions{};
  bool ok;
};

bool Succeeded(const CectlResult& result) { return result.code == 0; }

// The commands that only ask gwes run in this process, through cectl's own code: a cectl process
// costs most of a second of CPU to start under the sanitizers, and a test that waits by asking
// again every 20 ms started one each time. Input (taps, keys, posted messages) still comes from a
// cectl process each time, at the pace a script gives it: in-process, a tap on a dialog's Done
// reached it before the program had taken the keys typed just before. What starts or stops
// programs, reads the device's files or names another device runs cectl itself too.
bool RunsInProcess(const cectl::Invocation& invocation) {
  static constexpr std::string_view kGwesQueries[] = {"frames", "windows", "wait-window"};
  // A command line that did not parse, or that asks for help, is left to the cectl process, so the
  // caller gets that program's own output and exit code.
  if (!invocation.command || invocation.device || invocation.help || !invocation.error.empty()) return false;
  return std::find(std::begin(kGwesQueries), std::end(kGwesQueries), invocation.command->name) !=
         std::end(kGwesQueries);
}

// Bounds what ReadPng allocates: 4096 * 4096 * 3 bytes is 48 MB at most.
constexpr int kMaxScreenSide = 4096;

// A process that has ended but not been reaped yet counts as gone.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The program name stands in parentheses and may itself hold spaces or a parenthesis, so the
  // last one is searched for. In "42 (a) b) S 1" the state letter S comes two characters after it.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// What cectl has no command for, or what must not wait for a cectl process to start, is asked of
// the device's gwes directly, as cectl asks it.
std::unique_ptr<ce::gwes::control::ControlClient> Gwes() {
  return ce::gwes::control::ControlClient::Connect(TestDevicePath());
}

}  // namespace

fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Through a pipe, as a script reads cectl: a program that `cectl run` starts must not keep it open.
// The pipe is close-on-exec in this process, so a cectl started meanwhile by another thread does
// not hold this one's pipe open either.
CectlResult Cectl(const std::vector<std::string>& args) {
  CectlResult result;
  if (const cectl::Invocation invocation = cectl::ParseCommandLine(args); RunsInProcess(invocation)) {
    std::ostringstream output;
    // Both streams go to one buffer, as stdout and stderr share one pipe in the other branch.
    cectl::Console console{output, output};
    result.code = cectl::Run(invocation, console);
    result.output = output.str();
    return result;
  }
  int ends[2];
  // The early returns from here on leave code at -1, which Succeeded takes as a failure.
  if (::pipe2(ends, O_CLOEXEC) != 0) return result;
  UniqueFd read_end(ends[0]);
  UniqueFd write_end(ends[1]);
  const std::string program = (BuildFolder() / "cectl").string();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change between here and the spawn.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  {
    // The pipe's own descriptors close at exec; the duplicates on stdout and stderr do not inherit
    // that flag and are what the child writes to. The block ends the actions' life right after the
    // spawn.
    SpawnActions actions;
    if (!actions.ok) return result;
    ::posix_spawn_file_actions_addopen(&actions.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions.actions, write_end.get(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions.actions, write_end.get(), STDERR_FILENO);
    if (::posix_spawn(&pid, program.c_str(), &actions.actions, nullptr, argv.data(), environ) != 0) return result;
  }
  // While this process holds a write end, the read loop below would never see the end of the
  // output.
  write_end.reset();
  char buffer[4096];
  // The pipe is drained before waitpid: a child with more output than the pipe can hold would
  // block on writing, and waiting for it first would hang both. A read interrupted by a signal is
  // tried again.
  for (;;) {
    const ssize_t got = ::read(read_end.get(), buffer, sizeof buffer);
    if (got > 0) {
      result.output.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A cectl ended by a signal has no exit code and gives -1.
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string PimAdd(const std::vector<std::string>& args) {
  std::vector<std::string> command{"pim", "add"};
  command.insert(command.end(), args.begin(), args.end());
  const CectlResult result = Cectl(command);
  if (result.code != 0) return {};
  std::smatch match;
  // Takes the first match in the output; the pattern wants eight digits with capital letters, so
  // lower-case hex is not recognised.
  return std::regex_search(result.output, match, std::regex("0x[0-9A-F]{8}")) ? match.str() : std::string();
}

// The condition is checked at least once, even with a timeout of zero. The time is looked at only
// between checks, so a slow condition can run past the limit.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

COLORREF Image::At(int x, int y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  // Rows follow each other without padding, three bytes a pixel: in an image 240 wide, (10, 2)
  // starts at (2 * 240 + 10) * 3 = 1470.
  const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return RGB(p[0], p[1], p[2]);
}

Image ReadPng(const fs::path& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Image image;
  // libpng reports an error by jumping back to this point, where setjmp then returns non-zero; a
  // damaged file therefore ends here as an empty image.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  // Other kinds are refused, not converted: the buffer below has room for exactly width * 3 bytes
  // a row, which holds for 8-bit RGB.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8 ||
      width > kMaxScreenSide || height > kMaxScreenSide) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) png_read_row(png, &image.rgb[static_cast<std::size_t>(y) * width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// Each of the three channels must be below 0x50. Pure red, for example, is neither dark nor light.
bool IsDark(COLORREF c) {
  return c != CLR_INVALID && GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50;
}

// CLR_INVALID has to be ruled out by name, since its colour bytes are 0xFF and would pass as
// light.
bool IsLight(COLORREF c) {
  return c != CLR_INVALID && GetRValue(c) > 0xB0 && GetGValue(c) > 0xB0 && GetBValue(c) > 0xB0;
}

bool AnyDark(const Image& image, const RECT& r) {
  // The right and bottom edges are exclusive, so an empty rectangle has no dark pixel.
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (IsDark(image.At(x, y))) return true;
  return false;
}

POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The tolerance applies to each channel separately: with 8, an expected red of 200 accepts 192 to
// 208.
bool Near(COLORREF actual, COLORREF expected, int tolerance) {
  if (actual == CLR_INVALID) return false;
  const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
         close(GetBValue(actual), GetBValue(expected));
}

fs::path HostPath(const std::string& device_path) {
  fs::path host = TestDevicePath() / "fs";
  std::string part;
  std::istringstream parts(device_path);
  // A leading or doubled backslash gives an empty part, which is skipped. Names are used as
  // written, with no change of case.
  while (std::getline(parts, part, '\\'))
    if (!part.empty()) host /= part;
  return host;
}

void InstallFile(const fs::path& built, const fs::path& installed) {
  fs::create_directories(installed.parent_path());
  fs::path fresh = installed;
  // The temporary name lies in the same folder, so the rename stays within one file system and
  // replaces the old file in one step.
  fresh += ".new";
  fs::copy_file(built, fresh, fs::copy_options::overwrite_existing);
  fs::rename(fresh, installed);
}

std::string DeviceLog() {
  // The whole file is read again on each call; a log that does not exist yet reads as empty.
  std::ifstream in(TestDevicePath() / "run" / "device.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HeadlessDevice::HeadlessDevice(const DeviceOptions& options) {
  // The result is ignored, because usually there may be no device to stop.
  Cectl({"stop"});
  if (options.install_package) {
    const std::string install = Quoted((BuildFolder() / "cabinstall").string()) + " " +
                                Quoted((BuildFolder().parent_path() / "package").string()) + " >/dev/null 2>&1";
    if (std::system(install.c_str()) != 0) {
      failure_ = "cabinstall of the package failed";
      return;
    }
  }
  std::vector<std::string> start_args{"start", "--screen",
                                      std::to_string(options.width) + "x" + std::to_string(options.height), "--dpi",
                                      std::to_string(options.dpi)};
  if (!options.window) start_args.push_back("--headless");
  if (!options.paced) start_args.push_back("--unpaced");
  const CectlResult start = Cectl(start_args);
  if (!Succeeded(start)) {
    failure_ = "cectl start: " + start.output;
    return;
  }
  started_ = true;
  // A successful cectl start is not enough: started_ stays true only if the HHTaskbar window
  // appears within 60 seconds.
  if (!WaitWindow("HHTaskbar", 60000)) failure_ = "no task bar";
  started_ = failure_.empty();
}

HeadlessDevice::~HeadlessDevice() {
  // Also sends the stop after a failed start, since only Stop sets stopped_.
  if (!stopped_) Cectl({"stop"});
}

bool HeadlessDevice::Stop() {
  // Set before the attempt, so the destructor does not try again after a failed stop.
  stopped_ = true;
  return Succeeded(Cectl({"stop"}));
}

DWORD HeadlessDevice::ForegroundWindow() {
  const auto client = Gwes();
  return client ? client->ForegroundWindow() : 0;
}

CectlResult HeadlessDevice::Run(const std::string& program, const std::vector<std::string>& args, bool wait) {
  std::vector<std::string> command{"run"};
  // The option goes before the program, ahead of the arguments meant for the program itself.
  if (wait) command.push_back("--wait");
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return Cectl(command);
}

void HeadlessDevice::Close(const CectlResult& started, const std::string& window_class) {
  // atoi reads the leading digits, so the pid must come first in the output; other text gives 0
  // and is turned away below. That check matters because kill with 0 or a negative number signals
  // whole process groups.
  const pid_t pid = static_cast<pid_t>(std::atoi(started.output.c_str()));
  if (started.code != 0 || pid <= 0) return;
  Cectl({"post", window_class, "WM_CLOSE"});
  // The program has five seconds to close by itself before it is killed.
  if (!WaitFor([pid] { return !Running(pid); }, std::chrono::seconds(5))) ::kill(pid, SIGKILL);
}

bool HeadlessDevice::Tap(int x, int y) { return Succeeded(Cectl({"tap", std::to_string(x), std::to_string(y)})); }

bool HeadlessDevice::Hold(int x, int y, int ms) {
  return Succeeded(Cectl({"hold", std::to_string(x), std::to_string(y), std::to_string(ms)}));
}

bool HeadlessDevice::Drag(int x1, int y1, int x2, int y2, int ms) {
  return Succeeded(Cectl({"drag", std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2),
                          std::to_string(ms)}));
}

bool HeadlessDevice::Key(const std::string& name) { return Succeeded(Cectl({"key", name})); }

// Like the two steps after it, returns false when no connection to gwes can be made.
bool HeadlessDevice::PenDown(int x, int y) {
  const auto client = Gwes();
  return client && client->PenDown(POINT{x, y});
}

bool HeadlessDevice::PenMove(int x, int y) {
  const auto client = Gwes();
  return client && client->PenMove(POINT{x, y});
}

bool HeadlessDevice::PenUp(int x, int y) {
  const auto client = Gwes();
  return client && client->PenUp(POINT{x, y});
}

bool HeadlessDevice::WaitWindow(const std::string& window_class, int ms) {
  // Runs within this process, as wait-window is among the names in kGwesQueries.
  return Succeeded(Cectl({"wait-window", window_class, std::to_string(ms)}));
}

std::string HeadlessDevice::Windows() { return Cectl({"windows"}).output; }

std::vector<WindowInfo> HeadlessDevice::WindowList() {
  std::vector<WindowInfo> list;
  const auto client = Gwes();
  // A failed connection and a failed listing both end as an empty list, so an empty result does
  // not prove that no window is open.
  const auto windows = client ? client->ListWindows() : std::nullopt;
  if (!windows) return list;
  for (const ce::gwes::control::WindowEntry& w : *windows)
    list.push_back(WindowInfo{w.hwnd, ce::WideToUtf8(w.class_name), ce::WideToUtf8(w.title), w.pid, w.visible, w.rect});
  return list;
}

// Not through a cectl process: on a loaded machine starting one takes long enough to miss what
// shows for a moment (the launch zoom's three seconds, a fade's one-second levels).
Image HeadlessDevice::Screenshot() {
  // The counter gives each shot of this object its own file name; the file is deleted once it has
  // been read.
  const fs::path shot = TestDevicePath() / ("e2e-shot-" + std::to_string(shots_++) + ".png");
  const auto client = Gwes();
  if (!client || !client->Screenshot(shot)) return {};
  Image image = ReadPng(shot);
  fs::remove(shot);
  return image;
}

bool HeadlessDevice::ScreenShows(const std::function<bool(const Image&)>& ok, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        const Image image = Screenshot();
        // A failed screenshot counts as not yet, and ok is not called with an empty image.
        return !image.Empty() && ok(image);
      },
      timeout);
}

std::optional<std::string> HeadlessDevice::RegGet(const std::string& key, const std::string& value) {
  // Trailing newlines are trimmed, so that a caller can compare the result with text such as
  // "REG_DWORD 5".
  CectlResult got = Cectl({"reg", "get", key, value});
  if (!Succeeded(got)) return std::nullopt;
  while (!got.output.empty() && got.output.back() == '\n') got.output.pop_back();
  return got.output;
}

bool HeadlessDevice::RegSet(const std::string& key, const std::string& value, const std::string& type,
                            const std::string& data) {
  return Succeeded(Cectl({"reg", "set", key, value, type, data}));
}

std::uint64_t HeadlessDevice::Frames() {
  const CectlResult result = Cectl({"frames"});
  return result.code == 0 ? std::stoull(result.output) : 0;
}

bool HeadlessDevice::LogHasAfter(const std::string& text, std::size_t mark) const {
  // mark is a byte offset into the log, as LogMark gives it; a match must begin at or after it.
  // The log is read afresh on each check, for up to WaitFor's default of 30 seconds.
  return WaitFor([&] { return DeviceLog().find(text, mark) != std::string::npos; });
}

}  // namespace ce::testing::e2e
