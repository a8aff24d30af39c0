/*
 * Keeps equal-sized images in one pixel strip and draws them by alpha blending. Add and Replace
 * check their input and pass it to Store, which writes each pixel as opaque or as zero; Add first
 * calls Reserve, which may swap the strip for a larger one. Slots below count_ are in use, and
 * Draw blends straight from them, with scratch_ holding the tint for selected or focused images.
 */
#include "controls/imagelist/image_list.h"

#include <algorithm>
#include <cstring>

#include "controls/look.h"

namespace ce::controls {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Adding 127 rounds to nearest: channel 200 at alpha 128 gives 25727 / 255 = 100. No channel ends
// up above alpha, as AC_SRC_ALPHA blending expects.
std::uint32_t Premultiplied(std::uint32_t rgb, std::uint32_t alpha) {
  const auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
  return (alpha << 24) | (scale((rgb >> 16) & 0xFF) << 16) | (scale((rgb >> 8) & 0xFF) << 8) | scale(rgb & 0xFF);
}

std::uint32_t DibColour(COLORREF colour) {
  return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

}  // namespace

ImageList::ImageList(int cx, int cy, UINT flags, int grow)
    : cx_(cx), cy_(cy), flags_(flags), grow_(std::max(1, grow)), scratch_(PixelStrip::Create(cx, cy)) {}

// `images` is the total needed, not the extra. With capacity 4 and grow_ 4, asking for 5 gives 8
// and asking for 12 gives 12. On failure the old strip stays; after growth, pointers obtained from
// Pixels are stale.
bool ImageList::Reserve(int images) {
  if (images <= capacity_) return true;
  const int capacity = std::max(images, capacity_ + grow_);
  PixelStrip grown = PixelStrip::Create(cx_, cy_ * capacity);
  if (!grown.valid()) return false;
  if (count_ > 0) std::memcpy(grown.bits, strip_.bits, static_cast<std::size_t>(count_) * cx_ * cy_ * 4);
  strip_ = std::move(grown);
  capacity_ = capacity;
  return true;
}

void ImageList::Store(int index, const std::uint32_t* pixels, int stride, const std::vector<bool>& transparent,
                      int offset) {
  std::uint32_t* out = strip_.bits + static_cast<std::size_t>(index) * cx_ * cy_;
  for (int y = 0; y < cy_; ++y) {
    for (int x = 0; x < cx_; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * stride + offset + x;
      const bool clear = masked() && !transparent.empty() && transparent[at];
      // The input's top byte is dropped, so alpha depends on the mask alone; at alpha 255 a colour
      // is its own premultiplied form.
      out[y * cx_ + x] = clear ? 0u : ((pixels[at] & 0x00FFFFFFu) | kOpaque);
    }
  }
}

int ImageList::Add(const std::vector<std::uint32_t>& pixels, const std::vector<bool>& transparent, int width) {
  // Leftover columns are ignored: width 50 with cx_ 16 gives 3 images, starting at columns 0, 16
  // and 32 of the 50-pixel rows.
  const int images = width / cx_;
  if (images <= 0 || pixels.size() < static_cast<std::size_t>(width) * cy_) return -1;
  if (!transparent.empty() && transparent.size() < pixels.size()) return -1;
  if (!Reserve(count_ + images)) return -1;
  const int first = count_;
  for (int i = 0; i < images; ++i) Store(first + i, pixels.data(), width, transparent, i * cx_);
  count_ += images;
  return first;
}

bool ImageList::Replace(int index, const std::vector<std::uint32_t>& pixels, const std::vector<bool>& transparent) {
  if (index < 0 || index >= count_ || pixels.size() < static_cast<std::size_t>(cx_) * cy_) return false;
  Store(index, pixels.data(), cx_, transparent, 0);
  return true;
}

bool ImageList::Remove(int index) {
  if (index == -1) {
    count_ = 0;
    return true;
  }
  if (index < 0 || index >= count_) return false;
  const std::size_t image = static_cast<std::size_t>(cx_) * cy_;
  // The ranges can overlap, hence memmove. Removing index 1 of 5 moves three images up one slot,
  // so their indices drop by one.
  std::memmove(strip_.bits + index * image, strip_.bits + (index + 1) * image, (count_ - index - 1) * image * 4);
  --count_;
  return true;
}

COLORREF ImageList::SetBackground(COLORREF colour) {
  const COLORREF old = background_;
  background_ = colour;
  return old;
}

bool ImageList::Draw(int index, HDC dc, int x, int y, UINT style) {
  if (index < 0 || index >= count_ || !dc) return false;
  if (background_ != CLR_NONE && !(style & ILD_TRANSPARENT)) FillSolid(dc, RECT{x, y, x + cx_, y + cy_}, background_);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const int top = index * cy_;
  if (!AlphaBlend(dc, x, y, cx_, cy_, strip_.dc.get(), 0, top, cx_, cy_, blend)) return false;
  if (!(style & (ILD_BLEND50 | ILD_BLEND25)) || !scratch_.valid()) return true;
  // Selected: the image's opaque pixels tinted half-way (a quarter for focus) to the highlight.
  const std::uint32_t tint = DibColour(GetSysColor(COLOR_HIGHLIGHT));
  const std::uint32_t* source = Pixels(index);
  // Only the source alpha is used, so masked pixels stay zero and the tint keeps the image's
  // shape.
  for (int i = 0; i < cx_ * cy_; ++i) scratch_.bits[i] = Premultiplied(tint, source[i] >> 24);
  const BYTE amount = (style & ILD_BLEND50) ? 128 : 64;
  return AlphaBlend(dc, x, y, cx_, cy_, scratch_.dc.get(), 0, 0, cx_, cy_, BLENDFUNCTION{AC_SRC_OVER, 0, amount, AC_SRC_ALPHA});
}

}  // namespace ce::controls
