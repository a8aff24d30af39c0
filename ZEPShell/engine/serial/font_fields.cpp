/*
 * Copies the stored values of a Font into plain fields and creates a Font again from them.
 */
#include "engine/serial/font_fields.h"

#include <array>

#include "foundation/fonts/font.h"

FontFields FontFields::Of(const Font& font) {
  FontFields fields;
  fields.size = font.size;
  fields.style = font.style;
  fields.textColor = static_cast<std::int32_t>(font.textColor);
  fields.shadowColor = static_cast<std::int32_t>(font.shadowColor);
  // The extra element is for the terminator, which is set by hand below so that the face ends
  // inside the array however long the font's name is.
  std::array<WCHAR, kSerialFaceLength + 1> face{};
  font.GetFaceName(face.data(), static_cast<int>(face.size()));
  face.back() = 0;
  fields.face = face.data();
  return fields;
}

void FontFields::ApplyTo(Font& font, bool clearType) const {
  font.Create(face.c_str(), size, style, clearType ? 1 : 0, nullptr);
  font.textColor = static_cast<COLORREF>(textColor);
  font.shadowColor = static_cast<COLORREF>(shadowColor);
}
