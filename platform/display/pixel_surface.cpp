/*
 * Describes one block of 16-bit pixels and builds two views over it on demand, a GDI context and a
 * pixman image. Create allocates the block, while Wrap borrows the caller's through SetBuffer.
 * Both views are made from the address, size and pitch of the moment, so they are dropped before
 * the buffer is replaced or freed.
 */
#include "display/pixel_surface.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "ce/errors.h"
#include "ce/gdi.h"
#include "gdi/surface_dc.h"

namespace {

// Larger surfaces than this are refused: 16384 x 16384 pixels is far beyond any screen.
constexpr int kMaxSide = 16384;
// Rows start on a cache line when the width allows, which helps the row loops.
constexpr std::size_t kAlignment = 64;

bool ValidBuffer(const PixelBuffer& b) {
  if (b.pixels == nullptr) return false;
  if (b.width < 1 || b.height < 1 || b.width > kMaxSide || b.height > kMaxSide) return false;
  // The pitch is in bytes and may exceed the row, but an odd one would start every other row in
  // the middle of a pixel. A width of 5 needs at least 10; a negative pitch fails the first test.
  if (b.pitch < b.width * 2 || b.pitch % 2 != 0) return false;
  return reinterpret_cast<std::uintptr_t>(b.pixels) % alignof(std::uint16_t) == 0;
}

}  // namespace

void PixelSurface::FreeDeleter::operator()(std::uint16_t* p) const { std::free(p); }

std::unique_ptr<PixelSurface> PixelSurface::Create(int width, int height) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Width 5 takes 10 bytes and gets a pitch of 12; width 6 already fills 12.
  const int pitch = (width * 2 + 3) & ~3;
  std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height);
  // aligned_alloc is given a multiple of the alignment, so 60 bytes become 64.
  bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
  std::unique_ptr<PixelSurface> surface(new PixelSurface());
  surface->storage_.reset(static_cast<std::uint16_t*>(std::aligned_alloc(kAlignment, bytes)));
  if (!surface->storage_) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // Black rather than whatever the allocator left: pictures and screenshots stay repeatable.
  std::memset(surface->storage_.get(), 0, bytes);
  surface->buffer_ = PixelBuffer{surface->storage_.get(), width, height, pitch};
  return surface;
}

std::unique_ptr<PixelSurface> PixelSurface::Wrap(const PixelBuffer* buffer) {
  std::unique_ptr<PixelSurface> surface(new PixelSurface());
  if (buffer != nullptr && !surface->SetBuffer(buffer)) return nullptr;
  return surface;
}

// The views go first, as storage_ is freed only after this body has run.
PixelSurface::~PixelSurface() { DropViews(); }

bool PixelSurface::SetBuffer(const PixelBuffer* buffer) {
  if (storage_) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Checked before anything is dropped, so a refused buffer leaves the old pixels and views in
  // place.
  if (buffer != nullptr && !ValidBuffer(*buffer)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  DropViews();
  buffer_ = buffer != nullptr ? *buffer : PixelBuffer{nullptr, 0, 0, 0};
  return true;
}

void PixelSurface::DropViews() {
  if (dc_ != nullptr) DeleteDC(dc_);
  dc_ = nullptr;
  // Uses not yet released are cancelled with the context.
  dc_uses_ = 0;
  if (pixman_ != nullptr) pixman_image_unref(pixman_);
  pixman_ = nullptr;
}

bool PixelSurface::Lock(PixelBuffer* out) {
  if (!HasPixels() || out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *out = buffer_;
  return true;
}

HDC PixelSurface::GetDC() {
  if (dc_ == nullptr) {
    // A wrapped buffer can be valid with a pitch of 10 and still get no context.
    if (!HasPixels() || buffer_.pitch % 4 != 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    const ce::gdi::PixelSurface pixels{buffer_.pixels, buffer_.width, buffer_.height, buffer_.pitch};
    dc_ = ce::gdi::CreateSurfaceDC(pixels, POINT{0, 0}, Bounds());
    if (dc_ == nullptr) return nullptr;
  }
  ++dc_uses_;
  return dc_;
}

bool PixelSurface::ReleaseDC(HDC dc) {
  if (dc == nullptr || dc != dc_) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Two GetDC calls need two releases; the context is deleted on the last.
  if (--dc_uses_ == 0) {
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  return true;
}

std::uint32_t* PixelSurface::PixmanBits() const {
  if (!HasPixels() || buffer_.pitch % 4 != 0 ||
      reinterpret_cast<std::uintptr_t>(buffer_.pixels) % 4 != 0) {
    return nullptr;
  }
  return reinterpret_cast<std::uint32_t*>(buffer_.pixels);
}

pixman_image_t* PixelSurface::PixmanImage() {
  if (pixman_ == nullptr) {
    std::uint32_t* bits = PixmanBits();
    if (bits == nullptr) return nullptr;
    // The image refers to these pixels without copying them, so later drawing shows through it.
    // The stride here is in bytes, whereas pixman_blt and pixman_fill count 32-bit words.
    pixman_ = pixman_image_create_bits(PIXMAN_r5g6b5, buffer_.width, buffer_.height, bits, buffer_.pitch);
  }
  return pixman_;
}
