// The item clipboard: the files of the item last copied from a page, taken at paste time.
#pragma once

#include <cstdint>
#include <string>

struct ItemClipboard {
  std::u16string folder;  // ends with "\"; empty while nothing is copied
  std::int32_t fileNumber = -1;

  bool HoldsItem() const { return !folder.empty(); }
  void Clear() {
    folder.clear();
    fileNumber = -1;
  }
};

ItemClipboard& GetItemClipboard();
