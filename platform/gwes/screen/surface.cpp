/*
 * Owns pixel memory and does clipped copies and fills on it. A PixelStore holds either a heap
 * array or a mapped memory file, and a Surface refers to it through a shared_ptr, so Resize can
 * swap in a new store while other holders keep the old pixels. Row does no range check, which is
 * why CopyFrom and Fill clip first.
 */
#include "gwes/screen/surface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "gwes/paint/region.h"

namespace ce::gwes {

PixelStore::PixelStore(std::size_t bytes, bool shared) : bytes_(bytes) {
  if (bytes == 0) return;
  if (!shared) {
    // The trailing parentheses zero the pixels; a new memory file starts as zeros too, so both
    // kinds begin alike.
    data_ = new std::uint16_t[bytes / 2]();
    return;
  }
  fd_ = ::memfd_create("ce-surface", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  // The size is set before the seals. F_SEAL_SHRINK keeps mapped pages from being cut off, where
  // an access would raise SIGBUS, and F_SEAL_SEAL fixes the set of seals.
  if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(bytes)) != 0 ||
      ::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL) != 0)
    throw std::bad_alloc();
  void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (mapping == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<std::uint16_t*>(mapping);
  mapped_ = true;
}

// A failed mapping does not throw here: data_ stays null, valid() turns false, and the destructor
// still closes the descriptor.
PixelStore::PixelStore(int fd, std::size_t bytes, bool writable) : bytes_(bytes), fd_(fd) {
  if (bytes == 0) return;
  void* mapping = ::mmap(nullptr, bytes, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  if (mapping == MAP_FAILED) return;
  data_ = static_cast<std::uint16_t*>(mapping);
  mapped_ = true;
}

PixelStore::~PixelStore() {
  // The two kinds of memory need different releases; a null data_ with mapped_ false is harmless
  // to delete.
  if (mapped_) {
    ::munmap(data_, bytes_);
  } else {
    delete[] data_;
  }
  if (fd_ >= 0) ::close(fd_);
}

// Negative sides count as 0. The members are initialised in their declared order, so stride_ and
// pixels_ may use width_, height_ and stride_; reordering the declarations would break this.
Surface::Surface(int width, int height, Memory memory)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      stride_(StrideFor(width_)),
      memory_(memory),
      pixels_(std::make_shared<PixelStore>(static_cast<std::size_t>(stride_) * height_,
                                           memory == Memory::kShared)) {}

Surface::Surface(int width, int height, int stride, std::shared_ptr<PixelStore> pixels)
    : width_(width), height_(height), stride_(stride), memory_(Memory::kPrivate), pixels_(std::move(pixels)) {}

// Takes over the descriptor on success and on refusal alike, so the caller must not close it
// afterwards.
std::unique_ptr<Surface> Surface::Map(int fd, int width, int height, int stride, bool writable) {
  constexpr int kMaxSide = 8192;
  struct stat info {};
  // The side limits come first so that StrideFor cannot overflow, and the size is compared in 64
  // bits. Width 3 needs stride 8 (6 bytes rounded up), so two rows need 16 bytes.
  const bool fits = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
                    stride == StrideFor(width) && ::fstat(fd, &info) == 0 &&
                    static_cast<std::uint64_t>(info.st_size) >= static_cast<std::uint64_t>(stride) * height;
  // The call fails for a descriptor that does not support seals, which also leads to refusal.
  const int seals = ::fcntl(fd, F_GET_SEALS);
  if (!fits || seals < 0 || !(seals & F_SEAL_SHRINK)) {
    ::close(fd);
    return nullptr;
  }
  auto store = std::make_shared<PixelStore>(fd, static_cast<std::size_t>(stride) * height, writable);
  if (!store->valid()) return nullptr;
  return std::unique_ptr<Surface>(new Surface(width, height, stride, std::move(store)));
}

void Surface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the same store, and with it the same shared descriptor.
  if (width == width_ && height == height_) return;
  const int stride = StrideFor(width);
  auto pixels = std::make_shared<PixelStore>(static_cast<std::size_t>(stride) * height, memory_ == Memory::kShared);
  const int rows = std::min(height, height_);
  const int bytes = std::min(width, width_) * 2;
  // Rows are copied singly because the strides can differ: widening from 3 to 5 pixels goes from 8
  // to 12 bytes. Row still uses the old stride_ here, so the members change only after the loop.
  for (int y = 0; y < rows; ++y)
    std::memcpy(pixels->data() + static_cast<std::size_t>(y) * (stride / 2), Row(y), bytes);
  width_ = width;
  height_ = height;
  stride_ = stride;
  pixels_ = std::move(pixels);
}

void Surface::CopyFrom(const Surface& source, RECT src_rect, POINT dest) {
  src_rect = IntersectRects(src_rect, source.Bounds());
  if (IsEmptyRect(src_rect)) return;
  RECT dest_rect = OffsetRectBy(src_rect, dest.x - src_rect.left, dest.y - src_rect.top);
  // Clip the destination, then move the source by the same amount.
  const RECT clipped = IntersectRects(dest_rect, Bounds());
  if (IsEmptyRect(clipped)) return;
  // Columns cut off the destination are skipped in the source: source left 0 sent to x = -5 is
  // clipped to 0, so reading starts at column 5.
  const int sx = src_rect.left + (clipped.left - dest_rect.left);
  const int sy = src_rect.top + (clipped.top - dest_rect.top);
  const int bytes = (clipped.right - clipped.left) * 2;
  for (int y = 0; y < clipped.bottom - clipped.top; ++y)
    std::memmove(Row(clipped.top + y) + clipped.left, source.Row(sy + y) + sx, bytes);
}

void Surface::Fill(RECT rect, std::uint16_t colour) {
  rect = IntersectRects(rect, Bounds());
  for (int y = rect.top; y < rect.bottom; ++y) std::fill(Row(y) + rect.left, Row(y) + rect.right, colour);
}

}  // namespace ce::gwes
