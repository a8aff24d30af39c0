#include "foundation/images/shared_pictures.h"

#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace SharedPictures {
namespace {

struct Key {
  std::u16string path;
  double scale;
  DWORD sizeLow;
  DWORD sizeHigh;
  DWORD writeLow;
  DWORD writeHigh;

  auto Tied() const { return std::tie(path, scale, sizeLow, sizeHigh, writeLow, writeHigh); }
  bool operator<(const Key& other) const { return Tied() < other.Tied(); }
};

struct Cache {
  std::mutex lock;
  std::map<Key, std::weak_ptr<const DibImage>> pictures;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// What tells one version of a file from another.
struct FileStamp {
  DWORD sizeLow;
  DWORD sizeHigh;
  DWORD writeLow;
  DWORD writeHigh;
};

// None when the path names no file (or a folder).
std::optional<FileStamp> StampOnDisk(const std::u16string& path) {
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(path.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return FileStamp{found.nFileSizeLow, found.nFileSizeHigh, found.ftLastWriteTime.dwLowDateTime,
                   found.ftLastWriteTime.dwHighDateTime};
}

// The open lookup scopes of this thread and the stamps they have seen.
struct Lookups {
  int depth = 0;
  std::unordered_map<std::u16string, std::optional<FileStamp>> seen;
};

thread_local Lookups lookups;

// The file's identity on disk; false when it cannot be found (or names a folder).
bool IdentifyFile(const std::u16string& path, double scale, Key& key) {
  std::optional<FileStamp> stamp;
  if (lookups.depth > 0) {
    const auto [entry, added] = lookups.seen.try_emplace(path);
    if (added) entry->second = StampOnDisk(path);
    stamp = entry->second;
  } else {
    stamp = StampOnDisk(path);
  }
  if (!stamp) return false;
  key = {path, scale, stamp->sizeLow, stamp->sizeHigh, stamp->writeLow, stamp->writeHigh};
  return true;
}

// Frees the picture and forgets its entry, unless a fresh decode of the same file took its place.
struct ForgetOnRelease {
  Key key;
  void operator()(const DibImage* picture) const {
    {
      Cache& cache = TheCache();
      const std::lock_guard guard(cache.lock);
      const auto entry = cache.pictures.find(key);
      if (entry != cache.pictures.end() && entry->second.expired()) cache.pictures.erase(entry);
    }
    delete picture;
  }
};

}  // namespace

Picture Get(const std::u16string& path, double scale) {
  if (path.empty()) return nullptr;
  Key key;
  if (!IdentifyFile(path, scale, key)) return nullptr;
  Cache& cache = TheCache();
  std::unique_lock guard(cache.lock);
  if (const auto entry = cache.pictures.find(key); entry != cache.pictures.end()) {
    if (Picture held = entry->second.lock()) return held;
  }
  // Decoded outside the lock: a large picture must not hold up the other holders' releases.
  guard.unlock();
  auto decoded = std::make_unique<DibImage>();
  if (!decoded->Load(path.c_str(), scale, false)) return nullptr;
  guard.lock();
  if (const auto entry = cache.pictures.find(key); entry != cache.pictures.end()) {
    if (Picture held = entry->second.lock()) return held;  // another thread decoded it meanwhile
  }
  Picture shared(decoded.release(), ForgetOnRelease{key});
  cache.pictures[key] = shared;
  return shared;
}

LookupScope::LookupScope() { ++lookups.depth; }

LookupScope::~LookupScope() {
  if (--lookups.depth == 0) lookups.seen.clear();
}

std::size_t HeldCount() {
  Cache& cache = TheCache();
  const std::lock_guard guard(cache.lock);
  std::size_t held = 0;
  for (const auto& [key, picture] : cache.pictures) held += picture.expired() ? 0 : 1;
  return held;
}

}  // namespace SharedPictures
