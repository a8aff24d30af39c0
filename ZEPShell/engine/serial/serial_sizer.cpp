/*
 * Adds up the bytes that SerialWriter stores for the same fields before markers, so a change to a
 * field's wire layout has to be made in both.
 */
#include "engine/serial/serial_sizer.h"

#include "engine/serial/font_fields.h"

void SerialSizer::SerializeFont(Font& font) {
  FontFields fields = FontFields::Of(font);
  fields.Visit(*this);
}

void SerialSizer::SerializeStringList(StringList& list) {
  std::int32_t number = static_cast<std::int32_t>(list.size());
  SerializeInt(number);
  for (auto& text : list) SerializeString(text);
}

void SerialSizer::SerializeBlock(int size, void*) {
  if (size > 0) count += size;
}

void SerialSizer::SerializeByte(std::uint8_t&) { count += 1; }

void SerialSizer::SerializeInt(std::int32_t&) { count += 4; }

void SerialSizer::SerializeString(std::u16string& text) {
  std::int32_t length = static_cast<std::int32_t>(text.size());
  SerializeInt(length);
  // With the length word, a string of three characters counts 4 + 6 = 10 bytes.
  count += 2 * static_cast<std::int64_t>(text.size());
}
