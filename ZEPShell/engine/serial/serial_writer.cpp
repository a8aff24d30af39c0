/*
 * Stores fields as little-endian bytes in space handed out by Take, which also tallies what the
 * whole record needs. After the first piece that does not fit nothing more is stored, but the
 * visit goes on, so the tally ends up complete. Strings take their stored form before their length
 * is written, so the length word matches the text that follows it.
 */
#include "engine/serial/serial_writer.h"

#include <cstring>
#include <utility>

#include <windows.h>

#include "engine/serial/font_fields.h"

SerialWriter::SerialWriter(void* buffer, std::int64_t capacity, std::u16string basePath)
    : position_(static_cast<std::byte*>(buffer)),
      capacity_(capacity < 0 ? 0 : capacity),
      basePath_(std::move(basePath)) {}

std::byte* SerialWriter::Take(std::int64_t size) {
  // Counted ahead of both failure checks: with a capacity of 10, an int and then a block of 8
  // leave 4 bytes written and 12 required.
  required_ += size;
  if (failed_) return nullptr;
  if (written_ + size > capacity_) {
    failed_ = true;
    return nullptr;
  }
  std::byte* const at = position_;
  position_ += size;
  written_ += size;
  return at;
}

void SerialWriter::SerializeFont(Font& font) {
  FontFields fields = FontFields::Of(font);
  fields.Visit(*this);
}

void SerialWriter::SerializeStringList(StringList& list) {
  std::int32_t number = static_cast<std::int32_t>(list.size());
  SerializeInt(number);
  for (auto& text : list) SerializeString(text);
}

void SerialWriter::SerializeBlock(int size, void* bytes) {
  if (size <= 0) return;
  if (std::byte* at = Take(size)) std::memcpy(at, bytes, static_cast<std::size_t>(size));
}

void SerialWriter::SerializeByte(std::uint8_t& value) {
  if (std::byte* at = Take(1)) *at = static_cast<std::byte>(value);
}

void SerialWriter::SerializeInt(std::int32_t& value) {
  std::byte* at = Take(4);
  if (!at) return;
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFF);
}

std::u16string SerialWriter::StoredForm(const std::u16string& text) const {
  // An empty base path would match the front of any text.
  if (basePath_.empty() || text.size() < basePath_.size()) return text;
  if (GetFileAttributes(text.c_str()) == INVALID_FILE_ATTRIBUTES) return text;
  // Case is ignored in the match, and the rest of the path keeps its own: under the base `\T\`, an
  // existing `\t\A.png` is stored as `[Path]\A.png`. The marker brings its own backslash, so the
  // base path has to end in one.
  if (_wcsnicmp(text.c_str(), basePath_.c_str(), basePath_.size()) != 0) return text;
  std::u16string stored(kPathMarker);
  stored.append(text, basePath_.size());
  return stored;
}

// The caller's string is only read: what goes on the wire is a separate copy, so the caller keeps
// its own text on every path.
void SerialWriter::SerializeString(std::u16string& text) {
  const std::u16string stored = StoredForm(text);
  std::int32_t length = static_cast<std::int32_t>(stored.size());
  SerializeInt(length);
  std::byte* at = Take(2 * static_cast<std::int64_t>(stored.size()));
  if (!at) return;
  for (const char16_t unit : stored) {
    *at++ = static_cast<std::byte>(unit & 0xFF);
    *at++ = static_cast<std::byte>(unit >> 8);
  }
}
