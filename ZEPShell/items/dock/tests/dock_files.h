// Dock and child records as the ".item" format lays them out, for the dock's tests.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/item_type.h"
#include "engine/serial/tests/device_files.h"

// The defaults make a dock with a 100 by 40 colour background and no image, so a test sets just
// the fields it is about.
struct DockFields {
  RECT rect{10, 20, 0, 0};
  std::int32_t z = 0;
  std::string image{};
  std::string name = "Apps";
  std::int32_t alignment = 0;
  bool hideByDefault = false;
  bool hideAfter = false;
  std::int32_t opacity = 100;
  bool lock = false;
  std::string folder{};
  bool colour = true;
  std::int32_t width = 100;
  std::int32_t height = 40;
  std::uint32_t fill = 0x00FF00;
  bool relative = true;
};

// The record carries no field names, so this order is the format: a flag is one byte, numbers go
// through Int32 and texts through WireString. Moving one entry shifts the meaning of those after
// it.
inline Bytes DockPayload(const DockFields& f) {
  return Concat({Int32(f.rect.left), Int32(f.rect.top), Int32(f.rect.right), Int32(f.rect.bottom), Int32(f.z),
                 WireString(f.image), WireString(f.name), Int32(f.alignment), Bytes{f.hideByDefault},
                 Bytes{f.hideAfter}, Int32(f.opacity), Bytes{f.lock}, WireString(f.folder), Bytes{f.colour},
                 Int32(f.width), Int32(f.height), Int32(f.fill), Bytes{f.relative}});
}

// A button with no image: the 32-pixel grey square at 96 DPI, at (left, top).
inline Bytes ButtonPayload(int left, int top, int z) {
  return Concat({Int32(left), Int32(top), Int32(left + 32), Int32(top + 32), Int32(z), WireString(""),
                 WireString(""), Int32(0), Bytes{0}, WireString(""), Int32(8), Int32(0), Int32(0xFFFFFF), Int32(0),
                 WireString("Tahoma"), Int32(3), Bytes{0}});
}

// The type and the payload's length in bytes go ahead of the payload; the length leaves these two
// numbers out.
inline Bytes ItemFile(ItemType type, const Bytes& payload) {
  return Concat({Int32(type), Int32(static_cast<std::uint32_t>(payload.size())), payload});
}
