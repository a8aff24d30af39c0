#include "kernel/device/device_root.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

namespace ce {
namespace {

std::filesystem::path ChooseRoot() {
  if (const char* device = std::getenv("CE_DEVICE"); device && *device) return device;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "morvix" / "device";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/morvix/device";
}

void CreateLayout(const std::filesystem::path& root) {
  std::error_code ignored;
  std::filesystem::create_directories(root / "fs", ignored);
  std::filesystem::create_directories(root / "run", ignored);
  ::chmod((root / "run").c_str(), 0700);
}

}  // namespace

const std::filesystem::path& DeviceRoot() {
  static const std::filesystem::path root = [] {
    auto chosen = std::filesystem::absolute(ChooseRoot());
    CreateLayout(chosen);
    return chosen;
  }();
  return root;
}

std::filesystem::path DeviceFsRoot() { return DeviceRoot() / "fs"; }
std::filesystem::path DeviceRunDir() { return DeviceRoot() / "run"; }

}  // namespace ce
