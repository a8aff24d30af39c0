#include "kernel/device/device_root.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "ce/files.h"
#include "kernel/files/file_metadata.h"
#include "kernel/core/unique_fd.h"

namespace ce {
namespace {

std::filesystem::path ChooseRoot() {
  if (const char* device = std::getenv("CE_DEVICE"); device && *device) return device;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::filesystem::path(data) / "morvix" / "device";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/morvix/device";
}

struct SeedFolder {
  const char* path;  // below fs/, parents first
  DWORD attributes;
};

// The folders a device comes with from its maker. A mounted storage card is a root folder marked
// TEMPORARY, as the device's shell tells cards from folders.
constexpr SeedFolder kSeedFolders[] = {
    {"Windows", 0},
    {"Windows/Start Menu", 0},
    {"Windows/Start Menu/Programs", 0},
    {"Windows/StartUp", 0},
    {"Windows/Desktop", 0},
    {"Windows/Favorites", 0},
    {"Windows/Fonts", 0},
    {"My Documents", 0},
    {"My Documents/My Pictures", 0},
    {"My Documents/My Ringtones", 0},
    {"Program Files", 0},
    {"Temp", 0},
    {"Application Data", 0},
    {"Storage Card", FILE_ATTRIBUTE_TEMPORARY},
};

void SeedFileSystem(const std::filesystem::path& fs) {
  const FILETIME now = CurrentFileTime();
  for (const auto& folder : kSeedFolders) {
    const auto path = fs / folder.path;
    if (::mkdir(path.c_str(), 0777) != 0) continue;
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) continue;
    StoreCreationTime(fd.get(), now);
    if (folder.attributes) StoreAttributes(fd.get(), folder.attributes);
  }
  // The emulated device has a phone: programs tell so by its radio interface library, which
  // stands here as an empty file.
  const UniqueFd radio(::open((fs / "Windows/ril.dll").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (radio) StoreCreationTime(radio.get(), now);
}

void CreateLayout(const std::filesystem::path& root) {
  std::error_code ignored;
  // A new device is its user's own: the registry holds the owner's details, the files theirs.
  if (std::filesystem::create_directories(root, ignored)) ::chmod(root.c_str(), 0700);
  // Only a new device is seeded: folders the device's user removed later stay removed.
  if (::mkdir((root / "fs").c_str(), 0700) == 0) SeedFileSystem(root / "fs");
  std::filesystem::create_directories(root / "run", ignored);
  ::chmod((root / "run").c_str(), 0700);
}

}  // namespace

const std::filesystem::path& DeviceRoot() {
  // Never destroyed: threads that outlive main (a child's reaper, a notification thread) still
  // reach the device while the process's static objects are torn down.
  static const auto* root = [] {
    auto chosen = std::filesystem::absolute(ChooseRoot());
    CreateLayout(chosen);
    return new std::filesystem::path(std::move(chosen));
  }();
  return *root;
}

std::filesystem::path DeviceFsRoot() { return DeviceRoot() / "fs"; }
std::filesystem::path DeviceRunDir() { return DeviceRoot() / "run"; }

}  // namespace ce
