// Build-time tool: writes the six default theme files into an output folder. It runs on a
// device folder of its own in the build tree, where it makes each theme with the engine and
// exports it, then copies the theme files out.
//
//   generate_themes <device folder> <output folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "foundation/images/file_bytes.h"
#include "kernel/device/device_settings.h"
#include "program/item_registration.h"
#include "themes/theme_builder.h"
#include "themes/theme_sources.h"

namespace {

namespace fs = std::filesystem;

inline constexpr std::size_t kMaxThemeFileBytes = 64u << 20;

std::string SizeName(const ThemeScreen& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Written beside the target and renamed, so that a failed run leaves no half file for the package.
bool CopyOut(const std::u16string& devicePath, const fs::path& target) {
  const auto bytes = ReadFileBytes(devicePath.c_str(), kMaxThemeFileBytes);
  if (!bytes || bytes->empty()) return false;
  const fs::path partial = target.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    if (!out) return false;
  }
  std::error_code error;
  fs::rename(partial, target, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <device folder> <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path device = fs::absolute(argv[1]);
  const fs::path output = fs::absolute(argv[2]);
  std::error_code error;
  fs::remove_all(device, error);
  fs::create_directories(device);
  fs::create_directories(output);
  ::setenv("CE_DEVICE", device.c_str(), 1);
  RegisterItemTypes();

  for (const ThemeScreen& size : kThemeSizes) {
    // Labels are measured as the device of this size measures them: its density sets the text's size.
    if (!ce::SetDeviceSetting("screen.dpi", std::to_string(96 * size.scale))) {
      std::fprintf(stderr, "generate_themes: could not set the screen's density\n");
      return 1;
    }
    const std::string fileName = "Default" + SizeName(size) + ".zepskin";
    const std::u16string themeFile = u"\\Out\\" + Wide(fileName);
    const std::u16string folder = u"\\Themes\\" + Wide(SizeName(size)) + u"\\";
    if (!BuildTheme(size, folder, themeFile) || !CopyOut(themeFile, output / fileName)) {
      std::fprintf(stderr, "generate_themes: could not build %s\n", fileName.c_str());
      return 1;
    }
  }
  return 0;
}
