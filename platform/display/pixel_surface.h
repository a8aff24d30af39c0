// The kit's surface: RGB565 pixels it owns or wraps, a colour key, the GDI context over it and a
// pixman image over it, both made on first use and kept while the pixels stay the same.
#pragma once

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "ce/display_kit.h"

struct PixelSurface {
 public:
  // Pixels of its own: pitch rounded up to 4 bytes so that GDI and pixman take them as they are.
  static std::unique_ptr<PixelSurface> Create(int width, int height);
  // A wrapper over pixels owned elsewhere (none when `buffer` is null).
  static std::unique_ptr<PixelSurface> Wrap(const PixelBuffer* buffer);

  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  // Points a wrapper at other pixels (or none); a surface with pixels of its own refuses.
  bool SetBuffer(const PixelBuffer* buffer);

  int width() const { return buffer_.width; }
  int height() const { return buffer_.height; }
  int pitch() const { return buffer_.pitch; }
  bool HasPixels() const { return buffer_.pixels != nullptr; }
  const PixelBuffer& buffer() const { return buffer_; }
  std::uint16_t* Row(int y) {
    return reinterpret_cast<std::uint16_t*>(reinterpret_cast<std::uint8_t*>(buffer_.pixels) +
                                            static_cast<std::ptrdiff_t>(y) * buffer_.pitch);
  }
  const std::uint16_t* Row(int y) const { return const_cast<PixelSurface*>(this)->Row(y); }
  RECT Bounds() const { return RECT{0, 0, buffer_.width, buffer_.height}; }

  std::optional<std::uint16_t> colour_key() const { return colour_key_; }
  void set_colour_key(std::optional<std::uint16_t> key) { colour_key_ = key; }

  // The pixels stay where they are while the surface lives, so locking only hands them out.
  bool Lock(PixelBuffer* out);
  void Unlock() {}

  // One context at a time; a second GetDC before the release hands out the same one.
  HDC GetDC();
  bool ReleaseDC(HDC dc);

  // pixman's view of the pixels; null when they do not suit pixman (pitch or address not a
  // multiple of 4).
  pixman_image_t* PixmanImage();
  // The pixels as 32-bit words for pixman_blt and pixman_fill; null when they do not suit.
  std::uint32_t* PixmanBits() const;

 private:
  PixelSurface() = default;
  void DropViews();

  struct FreeDeleter {
    void operator()(std::uint16_t* p) const;
  };
  std::unique_ptr<std::uint16_t, FreeDeleter> storage_;
  PixelBuffer buffer_{nullptr, 0, 0, 0};
  std::optional<std::uint16_t> colour_key_;
  HDC dc_ = nullptr;
  int dc_uses_ = 0;
  pixman_image_t* pixman_ = nullptr;
};
