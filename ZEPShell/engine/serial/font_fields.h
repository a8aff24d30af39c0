// FontFields: the part of a Font that theme files keep (size, style, the two colours, the face
// cut to 49 characters), in wire order. The serializers move these and leave the Font itself to
// this bridge.
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"

struct FontFields {
  std::int32_t size = 0;
  std::int32_t style = 0;
  std::int32_t textColor = 0;
  std::int32_t shadowColor = 0;
  std::u16string face;

  // The stored fields of `font`, its face cut to kSerialFaceLength.
  static FontFields Of(const Font& font);
  // Creates `font` again from these fields and sets its colours after the create.
  void ApplyTo(Font& font, bool clearType) const;

  void Visit(ISerializer& serializer) {
    SerializeClamped(serializer, size, -record_limits::kMaxFontSize, record_limits::kMaxFontSize);
    serializer.SerializeInt(style);
    serializer.SerializeInt(textColor);
    serializer.SerializeInt(shadowColor);
    serializer.SerializeString(face);
  }
};
