#include "engine/items/folder_names.h"

#include <string_view>

namespace {

// The separators, the drive colon, and what the device refuses in any file name.
bool IsRefused(char16_t c) {
  return c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}

}  // namespace

bool IsPlainFolderName(std::u16string_view name) {
  if (name.empty()) return false;
  for (const char16_t c : name) {
    if (IsRefused(c)) return false;
  }
  return true;
}

std::u16string PlainFolderName(std::u16string_view name) {
  std::u16string plain(name);
  for (char16_t& c : plain) {
    if (IsRefused(c)) c = u'_';
  }
  return plain;
}
