#include "foundation/images/shared_pictures.h"

#include <map>
#include <mutex>
#include <tuple>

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

// The file's identity on disk; false when it cannot be found (or names a folder).
bool IdentifyFile(const std::u16string& path, double scale, Key& key) {
  WIN32_FIND_DATA found{};
  HANDLE find = FindFirstFile(path.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  key = {path,
         scale,
         found.nFileSizeLow,
         found.nFileSizeHigh,
         found.ftLastWriteTime.dwLowDateTime,
         found.ftLastWriteTime.dwHighDateTime};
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

std::size_t HeldCount() {
  Cache& cache = TheCache();
  const std::lock_guard guard(cache.lock);
  std::size_t held = 0;
  for (const auto& [key, picture] : cache.pictures) held += picture.expired() ? 0 : 1;
  return held;
}

}  // namespace SharedPictures
