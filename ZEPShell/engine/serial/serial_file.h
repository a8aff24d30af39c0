// The framing of ".dat" and ".item" files around a serializer's payload: ".dat" is int32 L and L
// bytes; ".item" is int32 item type id, int32 L and L bytes. Saves size the record first, then
// write it into one zero-filled buffer; loads hand the payload to a SerialReader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/serializer.h"

using SerializeVisit = std::function<void(ISerializer*)>;
using SerialBytes = std::vector<std::byte>;

// The record's bytes: L is the sizer's count with the fields as held, the rest after the last
// field zero. When markers lengthen strings (a base path shorter than "[Path]\") the buffer grows
// to what the marked fields need, so that nothing is cut.
SerialBytes BuildPayload(const SerializeVisit& visit, const std::u16string& basePath);

// Write the file anew; a file that cannot be created is skipped and false is answered.
bool WriteDatFile(const std::u16string& path, const SerializeVisit& visit, const std::u16string& basePath);
bool WriteItemFile(const std::u16string& path, std::int32_t typeId, const SerializeVisit& visit,
                   const std::u16string& basePath);

// The payload of a ".dat" file. None for a missing or empty file and for a length word that is
// negative or larger than the file; a file shorter than its length word gives the bytes it holds.
std::optional<SerialBytes> ReadDatPayload(const std::u16string& path);

struct ItemRecord {
  std::int32_t typeId = 0;
  SerialBytes payload;
};
// The type id and payload of an ".item" file, under the rules of ReadDatPayload; a file without
// a whole type id is none.
std::optional<ItemRecord> ReadItemRecord(const std::u16string& path);

// Reads a ".dat" file over the record; a file that gives no payload leaves the record as it is.
bool LoadDatFile(const std::u16string& path, const SerializeVisit& visit, const std::u16string& basePath,
                 bool clearType);
