// A bounds-checked little-endian reader over bytes that came from outside (a .res, a template, a
// version block): every read past the end fails the reader instead of reading beyond the span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace ce::resources {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0)
      : bytes_(bytes), offset_(offset), ok_(offset <= bytes.size()) {}

  bool ok() const { return ok_; }
  std::size_t offset() const { return offset_; }
  std::size_t remaining() const { return ok_ ? bytes_.size() - offset_ : 0; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

  std::uint16_t U16() { return Read<std::uint16_t>(); }
  std::uint32_t U32() { return Read<std::uint32_t>(); }
  std::int16_t S16() { return Read<std::int16_t>(); }

  // Zero-terminated UTF-16 string.
  std::u16string String() {
    std::u16string text;
    while (ok_) {
      const char16_t c = U16();
      if (!ok_ || c == 0) break;
      text.push_back(c);
    }
    return text;
  }

  std::span<const std::uint8_t> Take(std::size_t count) {
    if (!ok_ || count > remaining()) {
      ok_ = false;
      return {};
    }
    auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
  }

  void Skip(std::size_t count) { Take(count); }
  void AlignTo(std::size_t alignment) {
    const std::size_t pad = (alignment - offset_ % alignment) % alignment;
    if (pad <= remaining()) offset_ += pad;
    else offset_ = bytes_.size();  // padding may be missing at the very end
  }
  void Seek(std::size_t offset) {
    if (offset > bytes_.size()) ok_ = false;
    else offset_ = offset;
  }

 private:
  template <typename T>
  T Read() {
    T value{};
    if (!ok_ || sizeof(T) > remaining()) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_;
  bool ok_;
};

}  // namespace ce::resources
