/*
 * Maps a device path to a host path in two passes. The first splits the text into valid names and
 * resolves dots without touching the disk; the second walks down from the root, checking each name
 * on the host and correcting its case through the folder name cache. Failures set the thread's
 * last error. The reverse mapping works on the path text alone.
 */
#include "kernel/files/path_map.h"

#include <sys/stat.h>

#include "ce/errors.h"
#include "kernel/device/device_root.h"
#include "kernel/files/folder_names.h"
#include "kernel/files/host_name.h"

namespace ce {
namespace {

constexpr std::size_t kMaxDevicePath = MAX_PATH - 1;
constexpr std::size_t kMaxHostName = 255;  // bytes, the host's limit for one name

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsValidNameChar(char16_t c) {
  if (c < 0x20) return false;
  switch (c) {
    case u'<': case u'>': case u':': case u'"': case u'|': case u'?': case u'*':
      return false;
    default:
      return true;
  }
}

// Returning nullopt_t lets one helper end any function that returns an optional.
std::nullopt_t Fail(DWORD error) {
  SetLastError(error);
  return std::nullopt;
}

const std::string& FsRoot() {
  static const auto* root = new std::string(DeviceFsRoot().string());  // outlives static teardown
  return *root;
}

}  // namespace

bool IsDeviceName(std::u16string_view path) {
  while (!path.empty() && IsSeparator(path.front())) path.remove_prefix(1);
  // "\PFX1:" passes; ":" alone is too short, and "\Temp\PFX1:" fails on its inner separator.
  if (path.size() < 2 || path.back() != u':') return false;
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    if (!IsValidNameChar(path[i]) || IsSeparator(path[i])) return false;
  return true;
}

std::optional<std::filesystem::path> MapDevicePath(std::u16string_view device_path,
                                                   PathMapMode mode) {
  // This check must stay first, since it bounds the array below: 259 characters hold at most 130
  // one-letter names with 129 separators between them, and the array has 259 / 2 + 1 = 130 places.
  if (device_path.size() > kMaxDevicePath) return Fail(ERROR_FILENAME_EXCED_RANGE);

  // Split into names, resolving "." and ".." lexically; ".." at the root stays at the root.
  std::u16string_view names[kMaxDevicePath / 2 + 1];
  std::size_t count = 0;
  bool any = false;
  std::size_t i = 0;
  while (i < device_path.size()) {
    while (i < device_path.size() && IsSeparator(device_path[i])) {
      any = true;
      ++i;
    }
    const std::size_t start = i;
    while (i < device_path.size() && !IsSeparator(device_path[i])) ++i;
    const std::u16string_view name = device_path.substr(start, i - start);
    if (name.empty()) continue;
    any = true;
    if (name == u".") continue;
    // Dropping the previous name needs no disk access, so "\NoSuch\..\a.txt" maps to "a.txt" in
    // the root even when NoSuch is missing.
    if (name == u"..") {
      if (count > 0) --count;
      continue;
    }
    for (const char16_t c : name)
      if (!IsValidNameChar(c)) return Fail(ERROR_INVALID_NAME);
    names[count++] = name;
  }
  // Only an empty path fails here. "\" and "." leave no names but still map to the root.
  if (!any) return Fail(ERROR_PATH_NOT_FOUND);

  std::string host = FsRoot();
  // A UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair four for its two units.
  host.reserve(host.size() + device_path.size() * 3 + 1);
  for (std::size_t n = 0; n < count; ++n) {
    const bool last = n + 1 == count;
    const auto name = ToHostName(names[n]);
    if (!name) return Fail(ERROR_INVALID_NAME);
    if (name->size() > kMaxHostName) return Fail(ERROR_FILENAME_EXCED_RANGE);

    const std::size_t folder_size = host.size();
    host.push_back('/');
    host += *name;
    struct stat info{};
    // lstat looks at the entry itself, so a symbolic link is seen and refused below; stat would
    // follow it.
    bool found = ::lstat(host.c_str(), &info) == 0;
    if (!found) {
      // Not under the given case: look the name up case-insensitively.
      host.resize(folder_size);
      if (auto stored = FindNameInFolder(host, names[n])) {
        host.push_back('/');
        host += *stored;
        // Checked again because the entry can disappear after the lookup, and info must describe
        // the stored name. With "Temp" on disk, "\temp" continues as "Temp".
        found = ::lstat(host.c_str(), &info) == 0;
      } else {
        // Puts back the name as the caller gave it, which is the spelling a newly created entry
        // will get.
        host.push_back('/');
        host += *name;
      }
    }
    if (!found) {
      if (!last) return Fail(ERROR_PATH_NOT_FOUND);
      if (mode == PathMapMode::kMustExist) return Fail(ERROR_FILE_NOT_FOUND);
      // Only the last name gets here, and the returned path includes it although nothing exists
      // there yet.
      break;
    }
    if (S_ISLNK(info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
    if (!last && !S_ISDIR(info.st_mode)) return Fail(ERROR_PATH_NOT_FOUND);
  }
  return std::filesystem::path(std::move(host));
}

std::u16string HostPathToDevicePath(const std::filesystem::path& host_path) {
  const auto relative = host_path.lexically_normal().lexically_relative(DeviceFsRoot().lexically_normal());
  if (relative.empty()) return {};
  std::u16string device;
  for (const auto& part : relative) {
    const std::string& name = part.native();
    if (name.empty() || name == ".") continue;
    // A leading ".." means the host path lies outside the device's file system.
    if (name == "..") return {};
    auto converted = FromHostName(name);
    if (!converted) return {};
    device.push_back(u'\\');
    device += *converted;
  }
  // The root relative to itself is ".", which the loop skips, leaving nothing to append.
  if (device.empty()) device.push_back(u'\\');
  return device;
}

}  // namespace ce
