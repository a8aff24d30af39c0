// The ranges that fields of item records are taken into when read: layout and drawing compute
// with them (sums, doubles, products of a width and a height), and a damaged or hostile theme file
// must not carry them past what 32-bit arithmetic holds.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/serial/serializer.h"

namespace record_limits {

// Item coordinates and lengths in pixels: far beyond any screen, and a width times a height of
// them still fits in 32 bits.
inline constexpr std::int32_t kMaxCoordinate = 16384;
// Widths of pens drawn with (a clock's hands): a wide pen costs its square at every point.
inline constexpr std::int32_t kMaxPenWidth = 256;
// Font sizes: points when positive, character heights in pixels when negative.
inline constexpr std::int32_t kMaxFontSize = 400;

}  // namespace record_limits

// Visits an int field; a value read outside [low, high] becomes the nearer bound.
inline void SerializeClamped(ISerializer& serializer, std::int32_t& value, std::int32_t low, std::int32_t high) {
  serializer.SerializeInt(value);
  if (serializer.Reading()) value = std::clamp(value, low, high);
}

inline void SerializeCoordinate(ISerializer& serializer, std::int32_t& value) {
  SerializeClamped(serializer, value, -record_limits::kMaxCoordinate, record_limits::kMaxCoordinate);
}

inline void SerializeLength(ISerializer& serializer, std::int32_t& value) {
  SerializeClamped(serializer, value, 0, record_limits::kMaxCoordinate);
}
