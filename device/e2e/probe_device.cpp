#include "probe_device.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "testing/temp_device.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// cectl as a script runs it, its output through a pipe; the exit code, or -1.
int Cectl(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::string command = Quoted((BuildFolder() / "cectl").string());
  for (const auto& arg : args) command += " " + Quoted(arg);
  command += " 2>&1 </dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
  const int status = ::pclose(pipe);
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path LogPath() { return ce::testing::TestDevicePath() / "fs" / "Temp" / "e2e.log"; }

Image ReadPng(const fs::path& path) {
  Image image;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Image{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const int width = static_cast<int>(png_get_image_width(png, info));
  const int height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8 || width > 4096 ||
      height > 4096) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Image{};
  }
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) png_read_row(png, &image.rgb[static_cast<std::size_t>(y) * width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace

COLORREF Image::At(POINT p) const {
  if (!Contains(p)) return CLR_INVALID;
  const unsigned char* c = &rgb[(static_cast<std::size_t>(p.y) * width + p.x) * 3];
  return RGB(c[0], c[1], c[2]);
}

bool IsDark(COLORREF c) {
  return c != CLR_INVALID && GetRValue(c) < 0x50 && GetGValue(c) < 0x50 && GetBValue(c) < 0x50;
}
bool IsLight(COLORREF c) {
  return c != CLR_INVALID && GetRValue(c) > 0xB0 && GetGValue(c) > 0xB0 && GetBValue(c) > 0xB0;
}
bool AnyDark(const Image& image, const RECT& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (IsDark(image.At(POINT{x, y}))) return true;
  return false;
}
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void ProbeDeviceTest::SetUp() {
  const fs::path root = ce::testing::TestDevicePath() / "fs";
  fs::create_directories(root / "Windows");
  fs::create_directories(root / "Temp");
  fs::remove(LogPath());
  fs::copy_file(BuildFolder() / "coredll.dll", root / "Windows" / "coredll.dll", fs::copy_options::overwrite_existing);
  fs::remove(root / "Windows" / "dialogprobe.exe");
  fs::copy_file(BuildFolder() / "dialog_probe", root / "Windows" / "dialogprobe.exe",
                fs::copy_options::overwrite_existing);
  std::string output;
  ASSERT_EQ(Cectl({"start", "--headless", "--screen", "480x640", "--dpi", "192"}, &output), 0) << output;
  running_ = true;
  client_ = ce::gwes::control::ControlClient::Connect(ce::testing::TestDevicePath());
  ASSERT_NE(client_, nullptr);
}

void ProbeDeviceTest::TearDown() {
  client_.reset();
  // A probe left in a dialog (a test failed half-way) does not outlive its test.
  if (probe_ > 0 && Numbers("end").empty()) ::kill(probe_, SIGKILL);
  if (running_) {
    EXPECT_EQ(Cectl({"stop"}), 0);
  }
}

void ProbeDeviceTest::RunProbe(const std::string& mode, const std::u16string& title) {
  std::string output;
  ASSERT_EQ(Cectl({"run", "\\Windows\\dialogprobe.exe", mode}, &output), 0) << output;
  probe_ = static_cast<pid_t>(std::atoi(output.c_str()));
  ASSERT_TRUE(LogHas("ready " + mode));
  // The procedure logs its rectangles before the dialog shows; a tap counts once it is in front.
  ASSERT_TRUE(DialogInFront(title));
}

bool ProbeDeviceTest::DialogInFront(const std::u16string& title) {
  return WaitFor([&] {
    const DWORD front = client_->ForegroundWindow();
    for (const auto& w : client_->ListWindows().value_or(std::vector<ce::gwes::control::WindowEntry>{}))
      if (w.hwnd == front && w.visible && w.class_name == u"Dialog" && w.title == title &&
          static_cast<pid_t>(w.pid) == probe_)
        return true;
    return false;
  });
}

std::vector<std::string> ProbeDeviceTest::LogLines() const {
  std::ifstream in(LogPath());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ProbeDeviceTest::LogHas(const std::string& line, std::size_t from) const {
  return WaitFor([&] {
    const auto lines = LogLines();
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i] == line) return true;
    return false;
  });
}

std::vector<int> ProbeDeviceTest::Numbers(const std::string& prefix, std::size_t from) const {
  const auto lines = LogLines();
  std::vector<int> numbers;
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind(prefix + " ", 0) == 0) numbers.push_back(std::atoi(lines[i].c_str() + prefix.size() + 1));
  return numbers;
}

RECT ProbeDeviceTest::Reported(const std::string& kind, int id) const {
  RECT rect{};
  const std::string head = kind + " " + std::to_string(id) + " ";
  for (const std::string& line : LogLines()) {
    if (line.rfind(head, 0) != 0) continue;
    std::istringstream numbers(line.substr(head.size()));
    LONG l = 0, t = 0, r = 0, b = 0;
    if (numbers >> l >> t >> r >> b) rect = RECT{l, t, r, b};
  }
  return rect;
}

Image ProbeDeviceTest::Screenshot() {
  const fs::path shot = ce::testing::TestDevicePath() / ("shot" + std::to_string(shots_++ % 2) + ".png");
  if (!client_->Screenshot(shot)) return Image{};
  return ReadPng(shot);
}

bool ProbeDeviceTest::ScreenShows(const std::function<bool(const Image&)>& ok) {
  return WaitFor([&] { return ok(Screenshot()); });
}

}  // namespace e2e
