// PictureCache: the wallpaper's decoded pictures by path and scale, so that a picture is read from
// its file and scaled once while it stays in use, not at every drawing of the wallpaper. It keeps
// the few pictures drawn last; a file that cannot be read is remembered as empty.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "foundation/images/dib_image.h"

class PictureCache {
 public:
  static constexpr std::size_t kCapacity = 4;

  // The picture of the file at that scale; null when the file cannot be read.
  DibImage* Get(const std::u16string& path, double scale = 1.0);
  void Clear() { entries_.clear(); }
  // How many times a file was decoded since the cache was made.
  int Decodes() const { return decodes_; }

 private:
  struct Entry {
    std::u16string path;
    double scale;
    std::unique_ptr<DibImage> picture;  // null: the file could not be read
  };
  std::vector<Entry> entries_;  // the picture used last at the back
  int decodes_ = 0;
};
