// RGB565 pixels: a top-level window's surface or the screen image. Rows are padded to a multiple
// of 4 bytes so that the pixels can be handed to pixman as they are. With the device server the
// pixels live in a memory file (memfd, sealed against shrinking) that both processes map.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ce/types.h"

namespace ce::gwes {

// The pixel memory of a surface: the process's heap, or a mapped memory file.
class PixelStore {
 public:
  PixelStore(std::size_t bytes, bool shared);
  PixelStore(int fd, std::size_t bytes, bool writable);  // maps `fd` (taken over)
  ~PixelStore();
  PixelStore(const PixelStore&) = delete;
  PixelStore& operator=(const PixelStore&) = delete;
  std::uint16_t* data() { return data_; }
  bool valid() const { return data_ != nullptr || bytes_ == 0; }
  int fd() const { return fd_; }  // -1 for heap memory

 private:
  std::uint16_t* data_ = nullptr;
  std::size_t bytes_ = 0;
  int fd_ = -1;
  bool mapped_ = false;
};

class Surface {
 public:
  enum class Memory { kPrivate, kShared };
  Surface(int width, int height, Memory memory = Memory::kPrivate);
  // A surface over a memory file another process made: null unless the file is sealed against
  // shrinking and holds height rows of `stride` bytes.
  static std::unique_ptr<Surface> Map(int fd, int width, int height, int stride, bool writable);
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }  // bytes
  std::uint16_t* Row(int y) { return pixels_->data() + static_cast<std::size_t>(y) * (stride_ / 2); }
  const std::uint16_t* Row(int y) const {
    return pixels_->data() + static_cast<std::size_t>(y) * (stride_ / 2);
  }
  std::uint16_t* Pixels() { return pixels_->data(); }
  // The pixel buffer: a DC keeps it so that a resize while it draws cannot free its pixels.
  std::shared_ptr<PixelStore> Storage() const { return pixels_; }
  // The memory file of a shared surface (-1 otherwise); a resize makes a new one.
  int SharedFd() const { return pixels_->fd(); }
  RECT Bounds() const { return RECT{0, 0, width_, height_}; }

  // New size; what overlaps the old size stays in place, the rest is zero.
  void Resize(int width, int height);
  // Copies src_rect of `source` to `dest` in this surface, clipped to both.
  void CopyFrom(const Surface& source, RECT src_rect, POINT dest);
  void Fill(RECT rect, std::uint16_t colour);
  std::uint16_t PixelAt(int x, int y) const { return Row(y)[x]; }

 private:
  Surface(int width, int height, int stride, std::shared_ptr<PixelStore> pixels);
  static int StrideFor(int width) { return ((width * 2) + 3) & ~3; }

  int width_;
  int height_;
  int stride_;
  Memory memory_;
  std::shared_ptr<PixelStore> pixels_;
};

}  // namespace ce::gwes
