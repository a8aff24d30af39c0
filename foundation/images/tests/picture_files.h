// Picture files made by the tests: targa and icon files built byte by byte, and a way to put
// them on the device.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <windows.h>

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, low byte first as targa and icon files want them; higher bits are
// dropped. 0x1234 becomes 34 12.
inline void PutU16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void PutU32(Bytes& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Gives the 18 header bytes alone: the caller appends the id field, colour map and pixels they
// announce. A nonzero mapLength also sets the colour map flag. Descriptor 0x20 marks the first row
// as the top one, 0 as the bottom one.
inline Bytes TargaHeader(int type, int width, int height, int bits, int descriptor, int idLength = 0,
                         int mapLength = 0, int mapBits = 0) {
  Bytes out{static_cast<std::uint8_t>(idLength), static_cast<std::uint8_t>(mapLength ? 1 : 0),
            static_cast<std::uint8_t>(type)};
  PutU16(out, 0);
  PutU16(out, static_cast<unsigned>(mapLength));
  out.push_back(static_cast<std::uint8_t>(mapBits));
  PutU32(out, 0);
  PutU16(out, static_cast<unsigned>(width));
  PutU16(out, static_cast<unsigned>(height));
  out.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(static_cast<std::uint8_t>(descriptor));
  return out;
}

// One icon entry: width × width pixels of `bits` per pixel; 32-bit pixels are `bgra` repeated.
struct IconImage {
  int width;
  int bits;
  // Blue is the low byte, so 0xFF0000FF is opaque blue. Entries of other depths ignore this value
  // and get zero pixels.
  std::uint32_t bgra = 0;
};

inline Bytes IconFile(const std::vector<IconImage>& images) {
  Bytes out;
  PutU16(out, 0);
  PutU16(out, 1);
  PutU16(out, static_cast<unsigned>(images.size()));
  std::vector<Bytes> datas;
  for (const IconImage& image : images) {
    Bytes data;
    PutU32(data, 40);
    PutU32(data, static_cast<std::uint32_t>(image.width));
    // The height field counts colour rows and mask rows together, so a 16 px icon writes 32.
    PutU32(data, static_cast<std::uint32_t>(image.width * 2));
    PutU16(data, 1);
    PutU16(data, static_cast<unsigned>(image.bits));
    for (int i = 0; i < 6; ++i) PutU32(data, 0);
    // A palette has four bytes for each of its 2^bits colours: 4 << 8 = 1024 at 8 bits.
    if (image.bits <= 8) data.resize(data.size() + (std::size_t{4} << image.bits), 0);
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, so 8 units or 32
    // bytes.
    const std::size_t rowBytes = ((static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.bits) + 31) / 32) * 4;
    if (image.bits == 32) {
      for (int i = 0; i < image.width * image.width; ++i) PutU32(data, image.bgra);
    } else {
      data.resize(data.size() + rowBytes * static_cast<std::size_t>(image.width), 0);
    }
    data.resize(data.size() + ((static_cast<std::size_t>(image.width) + 31) / 32) * 4 * static_cast<std::size_t>(image.width), 0);
    datas.push_back(std::move(data));
  }
  // Data starts behind the 6-byte header and 16 bytes per entry: at 22 for one image, at 38 for
  // two.
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(images[i].width));
    out.push_back(static_cast<std::uint8_t>(images[i].width));
    out.push_back(0);
    out.push_back(0);
    PutU16(out, 1);
    PutU16(out, static_cast<unsigned>(images[i].bits));
    PutU32(out, static_cast<std::uint32_t>(datas[i].size()));
    PutU32(out, offset);
    offset += static_cast<std::uint32_t>(datas[i].size());
  }
  for (const Bytes& data : datas) out.insert(out.end(), data.begin(), data.end());
  return out;
}

// Replaces an existing file and counts a partly written one as a failure. The handle is closed
// before returning, so a test can read the file at once.
inline bool WriteDeviceFile(LPCWSTR path, std::span<const std::uint8_t> bytes) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}
