/*
 * Finds the host spelling of a device name by keeping whole folder listings in hash maps that
 * ignore case. Each lookup stats the folder first, then under one mutex either reuses the stored
 * listing or reads it again. A listing is reused only if it was settled when read and the folder's
 * inode, device and modification time are unchanged. The cache is one process-wide object, bounded
 * both in folders and in the size of a listing it keeps.
 */
#include "kernel/files/folder_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "kernel/files/host_name.h"
#include "kernel/files/name_fold.h"

namespace ce {
namespace {

constexpr std::size_t kMaxFolders = 64;
constexpr std::size_t kMaxEntriesCached = 4096;
// Longer than the host's timestamp tick, so a listing read this long after the folder's last
// change saw that change.
constexpr long long kSettleNs = 100'000'000;

// Together with NameEqual's is_transparent, this lets the map be searched with a string view
// without building a std::u16string. Both must follow the same folding, or equal names would land
// in different buckets.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view name) const { return HashName(name); }
};
struct NameEqual {
  using is_transparent = void;
  bool operator()(std::u16string_view a, std::u16string_view b) const { return NamesEqual(a, b); }
};

struct Listing {
  ino_t inode = 0;
  dev_t device = 0;
  timespec mtime{};
  bool settled = false;
  // Maps the device name to the host's own bytes for it, which are what a host call needs.
  std::unordered_map<std::u16string, std::string, NameHash, NameEqual> names;
};

// Whether a listing read at `now` saw every change of a folder last changed at `changed`. Works on
// any time the host reports, however odd (a folder stamped in the future is never trusted).
bool Settled(const timespec& changed, const timespec& now) {
  if (changed.tv_sec > now.tv_sec) return false;
  // Subtracting as unsigned avoids signed overflow for extreme times; the check above ensures the
  // result is not negative.
  const auto seconds =
      static_cast<std::uint64_t>(now.tv_sec) - static_cast<std::uint64_t>(changed.tv_sec);
  if (seconds > 1) return true;
  // Only 0 or 1 second gets here, so the product stays small. A change at 10.95 s read at 11.02 s
  // gives 1,000,000,000 - 930,000,000 = 70,000,000 ns, which is not settled.
  const long long ns =
      static_cast<long long>(seconds) * 1'000'000'000LL + (now.tv_nsec - changed.tv_nsec);
  return ns > kSettleNs;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::optional<Listing> ReadListing(const std::string& folder, const struct stat& info) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  Listing listing;
  listing.inode = info.st_ino;
  listing.device = info.st_dev;
  listing.mtime = info.st_mtim;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The folder's time and the clock are both taken before the entries are read. A change during
  // the read then shows as a newer time at the next lookup.
  listing.settled = Settled(info.st_mtim, now);
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    auto device_name = FromHostName(entry->d_name);
    if (!device_name) continue;  // not representable on the device
    listing.names.try_emplace(std::move(*device_name), entry->d_name);
  }
  ::closedir(dir);
  return listing;
}

class FolderNameCache {
 public:
  std::optional<std::string> Find(const std::string& folder, std::u16string_view name) {
    struct stat info{};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = listings_.find(folder);
    if (it == listings_.end() || !Fresh(it->second, info)) {
      auto listing = ReadListing(folder, info);
      if (!listing) return std::nullopt;
      if (it == listings_.end()) {
        // When a 65th folder arrives the whole cache is emptied; no record of use is kept to
        // choose a single victim.
        if (listings_.size() >= kMaxFolders) listings_.clear();
        it = listings_.emplace(folder, std::move(*listing)).first;
      } else {
        it->second = std::move(*listing);
      }
    }
    auto found = it->second.names.find(name);
    std::optional<std::string> result;
    if (found != it->second.names.end()) result = found->second;
    // A very large listing answers this one lookup and is dropped. The result was copied out
    // above, so erasing the listing does not affect it.
    if (it->second.names.size() > kMaxEntriesCached) listings_.erase(it);
    return result;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    listings_.clear();
  }

 private:
  // Inode and device catch a different folder put at the same path, even if its modification time
  // happens to match.
  static bool Fresh(const Listing& listing, const struct stat& info) {
    return listing.settled && listing.inode == info.st_ino && listing.device == info.st_dev &&
           SameTime(listing.mtime, info.st_mtim);
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

FolderNameCache& Cache() {
  static auto* cache = new FolderNameCache;  // outlives every thread that may still map a path
  return *cache;
}

}  // namespace

std::optional<std::string> FindNameInFolder(const std::string& folder, std::u16string_view name) {
  return Cache().Find(folder, name);
}

void ClearFolderNameCache() { Cache().Clear(); }

}  // namespace ce
