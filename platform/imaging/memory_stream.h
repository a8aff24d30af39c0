// A growable IStream over memory, for anyone who has bytes to hand to a call that takes a stream
// (pictures, properties). Clones share the bytes and keep their own position.
#pragma once

#include <cstdint>
#include <span>

#include "ce/stream.h"

namespace ce {

// A stream holding a copy of `contents`, positioned at its start, with one reference; nothing
// when memory runs out.
IStream* CreateMemoryStream(std::span<const std::uint8_t> contents = {});

}  // namespace ce
