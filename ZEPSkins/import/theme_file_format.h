// The layout of a ".zepskin" theme file as the importer reads it: a 12-byte header, the entries'
// data, and a directory of fixed-size entries that fills the end of the file. Every number is
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zepskins {

inline constexpr std::uint16_t kThemeFileMagic = 0x4A4B;  // the bytes "KJ"
inline constexpr std::uint32_t kThemeFileVersion = 1;
inline constexpr std::size_t kThemeHeaderSize = 12;
inline constexpr std::size_t kHeaderMagicOffset = 0;
inline constexpr std::size_t kHeaderVersionOffset = 4;
inline constexpr std::size_t kHeaderCountOffset = 8;

// One directory entry: a name of 260 UTF-16 units ending in a zero unit, the data's size and its
// offset from the start of the file.
inline constexpr std::size_t kEntryNameUnits = 260;
inline constexpr std::size_t kEntryNameBytes = kEntryNameUnits * 2;
inline constexpr std::size_t kEntrySizeOffset = kEntryNameBytes;
inline constexpr std::size_t kEntryDataOffset = kEntryNameBytes + 4;
inline constexpr std::size_t kDirectoryEntrySize = 528;

// Far more entries than any theme holds; a file announcing more is refused before its directory
// (528 bytes an entry) is read into memory.
inline constexpr std::uint32_t kMaxThemeEntries = 16384;

// Target paths are built in a buffer of 260 units with its terminator.
inline constexpr std::size_t kMaxTargetPath = 259;

inline std::uint16_t ReadU16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline std::uint32_t ReadU32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace zepskins
