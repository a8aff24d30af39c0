/*
 * Reads and writes the key=value file in the device folder. Reads go through one process-wide
 * cache, which stats the file on each call and parses it again when its time or size has changed.
 * A write takes a file lock, drops the cache, reads the file afresh, changes one key and replaces
 * the whole file, so keys set by other writers survive.
 */
#include "kernel/device/device_settings.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "kernel/device/device_root.h"
#include "kernel/files/host_replace.h"

namespace ce {
namespace {

// A larger file counts as having no settings.
constexpr std::size_t kMaxFileSize = 64 * 1024;

using SettingsMap = std::map<std::string, std::string, std::less<>>;

std::filesystem::path SettingsPath() { return DeviceRoot() / "device.conf"; }

// Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". Spaces are kept, and the last
// of several equal keys wins.
SettingsMap Parse(const std::string& text) {
  SettingsMap settings;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    settings[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return settings;
}

// The file is re-read only when its modification stamp changes, so reads cost one stat.
class SettingsCache {
 public:
  SettingsMap Snapshot() {
    std::lock_guard lock(mutex_);
    Refresh();
    return settings_;
  }

  std::optional<std::string> Get(std::string_view key) {
    std::lock_guard lock(mutex_);
    Refresh();
    auto it = settings_.find(key);
    if (it == settings_.end()) return std::nullopt;
    return it->second;
  }

  // No real file has size -1, so the next Refresh reads the file even if its stamp looks
  // unchanged.
  void Invalidate() {
    std::lock_guard lock(mutex_);
    stamp_ = {};
    size_ = -1;
  }

 private:
  // Callers hold mutex_. A file that cannot be statted gives an empty map, not an error.
  void Refresh() {
    struct stat info {};
    if (::stat(SettingsPath().c_str(), &info) != 0) {
      settings_.clear();
      size_ = -1;
      return;
    }
    if (info.st_mtim.tv_sec == stamp_.tv_sec && info.st_mtim.tv_nsec == stamp_.tv_nsec &&
        info.st_size == size_)
      return;
    // Recorded from before the read: if the file is replaced in between, the next stat differs and
    // the newer contents are read again.
    stamp_ = info.st_mtim;
    size_ = info.st_size;
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kMaxFileSize) {
      settings_.clear();
      return;
    }
    std::ifstream file(SettingsPath());
    std::stringstream text;
    text << file.rdbuf();
    settings_ = Parse(text.str());
  }

  std::mutex mutex_;
  SettingsMap settings_;
  timespec stamp_{};
  off_t size_ = -1;
};

SettingsCache& Cache() {
  static auto* cache = new SettingsCache;  // outlives static destructors of other areas
  return *cache;
}

}  // namespace

std::optional<std::string> GetDeviceSetting(std::string_view key) { return Cache().Get(key); }

std::string GetDeviceSetting(std::string_view key, std::string_view fallback) {
  auto value = Cache().Get(key);
  return value ? *value : std::string(fallback);
}

long long GetDeviceSettingNumber(std::string_view key, long long fallback) {
  auto value = Cache().Get(key);
  if (!value) return fallback;
  long long number = 0;
  // The whole value must be a number in range: "12px" stops at 'p', short of the end, and gives
  // the fallback.
  auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  return error == std::errc() && end == value->data() + value->size() ? number : fallback;
}

bool SetDeviceSetting(std::string_view key, std::string_view value) {
  if (key.empty() || key.find_first_of("=\n") != std::string_view::npos ||
      value.find('\n') != std::string_view::npos)
    return false;
  // Writers serialise on an exclusive flock of the lock file: flock holds per open file, so it
  // excludes both other processes and other threads of this one.
  const auto lock_path = DeviceRoot() / "device.conf.lock";
  std::FILE* lock_file = std::fopen(lock_path.c_str(), "a");
  if (!lock_file) return false;
  // Closing the file releases the flock, on each return path.
  struct Unlock {
    std::FILE* file;
    ~Unlock() { std::fclose(file); }
  } unlock{lock_file};
  if (::flock(::fileno(lock_file), LOCK_EX) != 0) return false;

  // Needed once the lock is held: another writer's file could match the cached time and size, and
  // merging into the old map would lose its key.
  Cache().Invalidate();
  auto settings = Cache().Snapshot();
  settings[std::string(key)] = std::string(value);
  std::string text;
  for (const auto& [name, setting] : settings) text += name + '=' + setting + '\n';
  const bool replaced = ReplaceHostFile(SettingsPath(), text);
  Cache().Invalidate();
  return replaced;
}

}  // namespace ce
