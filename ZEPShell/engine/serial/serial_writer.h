// SerialWriter: stores a record's fields into a caller's buffer of a fixed capacity, writing a
// theme folder at the front of an existing path as "[Path]\". A transfer that does not fit sets
// the sticky failed flag; nothing is ever written past the capacity.
#pragma once

#include <cstddef>

#include "engine/serial/serializer.h"

class SerialWriter : public ISerializer {
 public:
  SerialMode Mode() const override { return SerialMode::kWrite; }
  SerialWriter(void* buffer, std::int64_t capacity, std::u16string basePath);

  void SerializeFont(Font& font) override;
  void SerializeStringList(StringList& list) override;
  void SerializeBlock(int size, void* bytes) override;
  void SerializeByte(std::uint8_t& value) override;
  void SerializeInt(std::int32_t& value) override;
  void SerializeString(std::u16string& text) override;
  bool Failed() override { return failed_; }

  std::int64_t Written() const { return written_; }
  // Bytes the whole record needs with its markers applied, whether or not they fitted: a save
  // whose writer failed makes its buffer this large and writes again.
  std::int64_t Required() const { return required_; }

 protected:
  // The text that goes on the wire for `text`: "[Path]\" in place of the base path at the front
  // of a path that exists, else `text` itself.
  virtual std::u16string StoredForm(const std::u16string& text) const;
  const std::u16string& BasePath() const { return basePath_; }

 private:
  // Reserves `size` bytes at the position, or sets the failed flag; null when nothing may go.
  std::byte* Take(std::int64_t size);

  std::byte* position_;
  std::int64_t capacity_;
  std::int64_t written_ = 0;
  std::int64_t required_ = 0;
  bool failed_ = false;
  std::u16string basePath_;
};
