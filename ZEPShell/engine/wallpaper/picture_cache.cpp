#include "engine/wallpaper/picture_cache.h"

#include <windows.h>

DibImage* PictureCache::Get(const std::u16string& path, double scale) {
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (entry->scale != scale || _wcsicmp(entry->path.c_str(), path.c_str()) != 0) continue;
    if (entry + 1 != entries_.end()) {
      Entry used = std::move(*entry);
      entries_.erase(entry);
      entries_.push_back(std::move(used));
    }
    return entries_.back().picture.get();
  }
  if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
  ++decodes_;
  auto picture = std::make_unique<DibImage>();
  if (path.empty() || !picture->Load(path.c_str(), scale)) picture.reset();
  entries_.push_back(Entry{path, scale, std::move(picture)});
  return entries_.back().picture.get();
}
