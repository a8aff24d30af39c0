// Key and value names compare without regard to case: each name is stored beside its folded form
// (upper case, as the device compares), and lookups match the folded forms.
#pragma once

#include <array>
#include <string_view>

#include "ce/registry.h"

namespace ce::registry {

class FoldedName {
 public:
  explicit FoldedName(std::u16string_view name);

  // False when the name is longer than the registry allows.
  bool valid() const { return valid_; }
  const char16_t* data() const { return buffer_.data(); }
  int byte_size() const { return static_cast<int>(length_ * sizeof(char16_t)); }

 private:
  std::array<char16_t, MAX_REG_VALUE_NAME + 1> buffer_;
  std::size_t length_ = 0;
  bool valid_ = false;
};

char16_t FoldChar(char16_t c);

}  // namespace ce::registry
