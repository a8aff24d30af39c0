/*
 * Turns little-endian bytes back into fields. Reading goes through Take, which alone checks the
 * remaining length and moves the position; fonts, lists and strings are put together from such
 * transfers, so one failure stops all reading after it.
 */
#include "engine/serial/serial_reader.h"

#include <cstring>
#include <utility>

#include "engine/serial/font_fields.h"

SerialReader::SerialReader(const void* buffer, std::int64_t size, std::u16string basePath)
    : position_(static_cast<const std::byte*>(buffer)),
      size_(size < 0 ? 0 : size),
      basePath_(std::move(basePath)) {}

const std::byte* SerialReader::Take(std::int64_t size) {
  // Comparing with what remains avoids a sum that could overflow. A negative size, as from a
  // string length of -1, fails here too.
  if (failed_ || size < 0 || size > size_ - consumed_) {
    failed_ = true;
    return nullptr;
  }
  const std::byte* const at = position_;
  position_ += size;
  consumed_ += size;
  return at;
}

void SerialReader::SerializeFont(Font& font) {
  FontFields fields = FontFields::Of(font);
  // Cleared so that a record ending before the face does not bring back the old one; the font is
  // created again even then.
  fields.face.clear();
  fields.Visit(*this);
  fields.ApplyTo(font, clearType);
}

// Appends to what the list holds; the first string that cannot be read ends the list, so a
// hostile count costs no more than the strings that are really there.
void SerialReader::SerializeStringList(StringList& list) {
  std::int32_t number = 0;
  SerializeInt(number);
  // A negative count runs no pass and does not count as a failure.
  for (std::int32_t i = 0; i < number && !failed_; ++i) {
    std::u16string text;
    SerializeString(text);
    if (!failed_) list.push_back(std::move(text));
  }
}

void SerialReader::SerializeBlock(int size, void* bytes) {
  if (size <= 0) return;
  // Zeroed before the transfer is tried, so a block that cannot be read ends as zeros and not as
  // its old content.
  std::memset(bytes, 0, static_cast<std::size_t>(size));
  if (const std::byte* at = Take(size)) std::memcpy(bytes, at, static_cast<std::size_t>(size));
}

void SerialReader::SerializeByte(std::uint8_t& value) {
  if (const std::byte* at = Take(1)) value = static_cast<std::uint8_t>(*at);
}

void SerialReader::SerializeInt(std::int32_t& value) {
  const std::byte* at = Take(4);
  if (!at) return;
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  value = static_cast<std::int32_t>(bits);
}

void SerialReader::SerializeString(std::u16string& text) {
  std::int32_t length = 0;
  SerializeInt(length);
  if (failed_) return;
  // The length counts UTF-16 units and is widened before doubling, so a large one cannot wrap.
  const std::byte* at = Take(2 * static_cast<std::int64_t>(length));
  if (!at) return;
  std::u16string read;
  read.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i, at += 2) {
    const auto unit = static_cast<char16_t>(static_cast<unsigned>(at[0]) | static_cast<unsigned>(at[1]) << 8);
    // A zero unit ends the text, but Take has already passed the whole field: length 5 with a zero
    // in third place gives two characters and still uses 10 bytes, so the next field starts where
    // it should.
    if (unit == 0) break;
    read.push_back(unit);
  }
  if (read.starts_with(kPathMarker)) {
    read.replace(0, kPathMarker.size(), basePath_);
  } else if (read.starts_with(kPath2Marker)) {
    read.replace(0, kPath2Marker.size(), basePath_);
  }
  text = std::move(read);
}
