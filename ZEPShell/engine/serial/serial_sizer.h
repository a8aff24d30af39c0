// SerialSizer: counts the bytes a record's fields take, without markers applied.
#pragma once

#include "engine/serial/serializer.h"

class SerialSizer : public ISerializer {
 public:
  SerialMode Mode() const override { return SerialMode::kSize; }
  void SerializeFont(Font& font) override;
  void SerializeStringList(StringList& list) override;
  void SerializeBlock(int size, void* bytes) override;
  void SerializeByte(std::uint8_t& value) override;
  void SerializeInt(std::int32_t& value) override;
  void SerializeString(std::u16string& text) override;

  // Bytes counted so far; 64 bits so that no record of the program can wrap it.
  std::int64_t count = 0;
};
