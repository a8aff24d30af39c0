// An image list: images of one size kept side by side in a 32-bit premultiplied strip, where a
// masked pixel is fully transparent, so drawing is one alpha blend. HIMAGELIST values are the
// lists' addresses, checked against the live lists before use.
#pragma once

#include <cstdint>
#include <vector>

#include "commctrl.h"
#include "controls/imagelist/gdi_handles.h"

namespace ce::controls {

class ImageList {
 public:
  ImageList(int cx, int cy, UINT flags, int grow);

  // Adds every cx-wide image of `pixels` (top-down 0x00RRGGBB rows of `width` x cy) with the
  // matching transparency (true = transparent; empty = opaque); the first new index or -1.
  int Add(const std::vector<std::uint32_t>& pixels, const std::vector<bool>& transparent, int width);
  // Replaces one image (index in range) from one cx x cy picture.
  bool Replace(int index, const std::vector<std::uint32_t>& pixels, const std::vector<bool>& transparent);
  bool Remove(int index);  // -1 removes all
  bool Draw(int index, HDC dc, int x, int y, UINT style);

  int count() const { return count_; }
  int cx() const { return cx_; }
  int cy() const { return cy_; }
  bool masked() const { return (flags_ & ILC_MASK) != 0; }
  COLORREF background() const { return background_; }
  COLORREF SetBackground(COLORREF colour);
  // The image's premultiplied pixels, cx * cy of them.
  const std::uint32_t* Pixels(int index) const { return strip_.bits + static_cast<std::size_t>(index) * cx_ * cy_; }

 private:
  bool Reserve(int images);
  void Store(int index, const std::uint32_t* pixels, int stride, const std::vector<bool>& transparent, int offset);

  int cx_;
  int cy_;
  UINT flags_;
  int grow_;
  int count_ = 0;
  int capacity_ = 0;
  COLORREF background_ = CLR_NONE;
  PixelStrip strip_;    // images stacked top to bottom, cy rows each
  PixelStrip scratch_;  // one image, for the blended (selected) drawing
};

// The live list behind a handle, or null.
ImageList* ImageListOf(HIMAGELIST handle);

}  // namespace ce::controls
