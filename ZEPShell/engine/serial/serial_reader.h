// SerialReader: reads a record's fields back from a buffer it does not own. A transfer past the
// end fails, sets the sticky failed flag and leaves its field as it was; every later transfer
// fails too. The markers "[Path]\" and "[Path2]\" at the front of a string become the base path.
#pragma once

#include <cstddef>

#include "engine/serial/serializer.h"

class SerialReader : public ISerializer {
 public:
  SerialMode Mode() const override { return SerialMode::kRead; }
  SerialReader(const void* buffer, std::int64_t size, std::u16string basePath);

  void SerializeFont(Font& font) override;
  void SerializeStringList(StringList& list) override;
  void SerializeBlock(int size, void* bytes) override;
  void SerializeByte(std::uint8_t& value) override;
  void SerializeInt(std::int32_t& value) override;
  void SerializeString(std::u16string& text) override;
  bool Failed() override { return failed_; }

  std::int64_t Consumed() const { return consumed_; }

  // The ClearType choice for fonts made again while reading; the caller sets it after
  // construction.
  bool clearType = true;

 private:
  // The next `size` bytes, or null (and the failed flag) when they are not all there.
  const std::byte* Take(std::int64_t size);

  const std::byte* position_;
  std::int64_t size_;
  std::int64_t consumed_ = 0;
  bool failed_ = false;
  std::u16string basePath_;
};
