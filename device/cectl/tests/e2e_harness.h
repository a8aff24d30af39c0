// The end-to-end tests' harness: cectl run as a program, the device log, the screen as PNG.
#pragma once

#include <png.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/temp_device.h"
#include "windows.h"

namespace e2e {

namespace fs = std::filesystem;

inline fs::path BuildFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Copies a built file onto the device; a program of a former test may still be running the old
// copy, so the new one replaces its name rather than its contents.
inline void InstallFile(const fs::path& built, const fs::path& installed) {
  fs::path fresh = installed;
  fresh += ".new";
  fs::copy_file(built, fresh, fs::copy_options::overwrite_existing);
  fs::rename(fresh, installed);
}

inline std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct Outcome {
  int code = -1;
  std::string output;  // stdout and stderr
};

// Through a pipe, as a script reads cectl: a program that `cectl run` starts must not keep it open.
inline Outcome Cectl(const std::vector<std::string>& args) {
  std::string command = Quoted((BuildFolder() / "cectl").string());
  for (const auto& arg : args) command += " " + Quoted(arg);
  command += " 2>&1 </dev/null";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, got);
  const int status = ::pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

inline std::string DeviceLog() {
  std::ifstream in(ce::testing::TestDevicePath() / "run" / "device.log");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The device tells nobody outside when a line is logged; the test looks again until it is there.
inline bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline bool LogHas(const std::string& line) {
  return WaitFor([&] { return DeviceLog().find(line) != std::string::npos; });
}

// The line, logged after the log had `mark` bytes (DeviceLog().size() before the action): the
// device log is shared by every test of the program.
inline bool LogHasAfter(const std::string& line, std::size_t mark) {
  return WaitFor([&] { return DeviceLog().find(line, mark) != std::string::npos; });
}

struct Image {
  int width = 0;
  int height = 0;
  std::vector<png_byte> rgb;
  COLORREF At(int x, int y) const {
    const png_byte* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return RGB(p[0], p[1], p[2]);
  }
};

inline Image ReadPng(const fs::path& path) {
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
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Image{};
  }
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y)
    png_read_row(png, &image.rgb[static_cast<std::size_t>(y) * image.width * 3], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

// The screen is RGB565: a colour comes back within a few steps.
inline bool Near(COLORREF actual, COLORREF expected) {
  const auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
  return close(GetRValue(actual), GetRValue(expected)) && close(GetGValue(actual), GetGValue(expected)) &&
         close(GetBValue(actual), GetBValue(expected));
}

}  // namespace e2e
