// Reads an encoded picture whole into memory, from a device file or a stream, up to the limit
// of encoded input.
#pragma once

#include <cstdint>
#include <vector>

#include "ce/stream.h"

namespace ce::imaging {

struct EncodedInput {
  HRESULT status = S_OK;
  std::vector<std::uint8_t> bytes;
};

// The file is named by its device path and read through the device's file calls.
EncodedInput ReadDeviceFile(LPCWSTR path);
// Reads from the stream's current position to its end.
EncodedInput ReadStream(IStream* stream);

}  // namespace ce::imaging
