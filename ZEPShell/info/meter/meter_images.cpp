// How a Meter loads its pictures for its style, with the stand-ins of missing ones.
#include <cstddef>

#include <windows.h>

#include "foundation/images/section.h"
#include "info/meter/meter.h"
#include "info/meter/meter_skin.h"

namespace {

constexpr COLORREF kMissingBackground = 0x0000FF;  // red
constexpr COLORREF kMissingBar = 0x00FF00;         // green

void MakeStandIn(DibImage& image, int width, int height, COLORREF colour) {
  if (image.Create(width, height, 24, true)) image.Fill(colour);
}

void MakeIconStandIn(DibImage& image) {
  // The icon size gives a meter without its picture an area that can still be seen and tapped.
  MakeStandIn(image, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), kMissingBackground);
}

// The pixels of a loaded 24-bit section, rows from the top; empty for any other picture.
SkinPixels PixelsOf(const DibImage& file) {
  SkinPixels out;
  const BITMAP& info = file.bitmapInfo;
  // The loop below steps three bytes a pixel, so a picture of another depth would be misread.
  if (!file.IsLoaded() || !info.bmBits || info.bmBitsPixel != 24 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return out;
  out.width = info.bmWidth;
  out.height = info.bmHeight;
  out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  // Section rows are padded to four bytes: five pixels use 15 bytes but the next row starts after
  // 16.
  const int stride = SectionStride(out.width, 24);
  const BYTE* bits = static_cast<const BYTE*>(info.bmBits);
  for (int y = 0; y < out.height; ++y) {
    // The section keeps its bottom row first, so y = 0 reads row height - 1. Its bytes run blue,
    // green, red, hence the reversed indices in RGB below.
    const BYTE* row = bits + static_cast<std::ptrdiff_t>(out.height - 1 - y) * stride;
    for (int x = 0; x < out.width; ++x, row += 3) out.pixels.push_back(RGB(row[2], row[1], row[0]));
  }
  return out;
}

// A W × H section of the colours with their alpha as its plane (both given rows from the top).
void MakeSkinPicture(DibImage& image, int width, int height, const std::vector<COLORREF>& colours,
                     const std::vector<BYTE>& alpha) {
  if (!image.Create(width, height, 24, true) || !image.bitmapInfo.bmBits) return;
  BYTE* const plane = image.CreateAlpha();
  BYTE* const bits = static_cast<BYTE*>(image.bitmapInfo.bmBits);
  const int stride = SectionStride(width, 24);
  for (int y = 0; y < height; ++y) {
    // Both the colour bits and the alpha plane are written bottom row first: in a picture 10 high,
    // y = 0 goes to row 9.
    const int row = height - 1 - y;
    BYTE* out = bits + static_cast<std::ptrdiff_t>(row) * stride;
    for (int x = 0; x < width; ++x, out += 3) {
      // Both vectors must hold width * height entries, as this index is not checked against them.
      const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
      out[0] = GetBValue(colours[at]);
      out[1] = GetGValue(colours[at]);
      out[2] = GetRValue(colours[at]);
      // Unlike the colour rows, the alpha rows have no padding, so they are stepped by the plain
      // width.
      plane[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = alpha[at];
    }
  }
}

}  // namespace

void Meter::LoadImages() {
  // All three go first, so that a change of style cannot leave a picture behind that the new style
  // does not load but DrawBar would find.
  image1_.Free();
  image2_.Free();
  image3_.Free();
  switch (style) {
    case kMeterZep1: LoadZep1Image(); break;
    case kMeterEnhanced: LoadEnhancedImages(); break;
    case kMeterPocketPlus: LoadSkin(); break;
    default: break;
  }
}

void Meter::LoadZep1Image() {
  if (!image1_.Load(imagePath1.c_str())) MakeIconStandIn(image1_);
  image1_.colorKey = kDibColorKey;
}

void Meter::LoadEnhancedImages() {
  if (!image1_.Load(imagePath1.c_str())) MakeIconStandIn(image1_);
  if (!image2_.Load(imagePath2.c_str())) MakeStandIn(image2_, image1_.Width(), image1_.Height(), kMissingBar);
  image3_.Load(imagePath3.c_str());
  barRect = RECT{0, 0, image1_.Width(), image1_.Height()};
  // The top left corner stays and the item takes the background's size, which barRect covers
  // completely.
  rect.right = rect.left + image1_.Width();
  rect.bottom = rect.top + image1_.Height();
}

void Meter::LoadSkin() {
  PocketPlusSkin skin;
  {
    // The inner block ends the file picture's life before the two bar pictures are made from the
    // skin.
    DibImage file;
    if (file.Load(imagePath1.c_str(), 1.0, true)) skin = ReadPocketPlusSkin(PixelsOf(file));
  }
  if (skin.HasPictures()) {
    // The full bar becomes the background and the empty bar goes over it. Without pictures both
    // stay unloaded, and DrawBar fills the item with the button face colour.
    MakeSkinPicture(image1_, skin.width, skin.height, skin.full, skin.fullAlpha);
    image1_.colorKey = kDibColorKey;
    MakeSkinPicture(image2_, skin.width, skin.height, skin.empty, skin.emptyAlpha);
  }
  // The skin decides both rectangles, so a stored textRect has no effect in this style; the stored
  // direction stays when the skin names none.
  textRect = skin.textRect;
  barRect = skin.barRect;
  if (skin.direction) direction = *skin.direction;
  rect.right = rect.left + skin.width;
  rect.bottom = rect.top + skin.height;
}
