// DibImage: drawing the picture opaque, with the colour key, or blended through its alpha.
#include <algorithm>

#include "foundation/handles/gdi_handles.h"
#include "foundation/images/alpha_blend.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/section.h"

using foundation::BitmapContext;

void DibImage::Draw(HDC dc, int x, int y, bool transparent) const {
  DrawPart(dc, x, y, Width(), Height(), 0, 0, transparent);
}

void DibImage::DrawPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                        bool transparent) const {
  if (width == 0 || height == 0 || !bitmap || !dc) return;
  if (!transparent) {
    // An opaque draw ignores both the alpha and the colour key.
    const BitmapContext source(bitmap, dc);
    BitBlt(dc, x, y, width, height, source.get(), sourceX, sourceY, SRCCOPY);
  } else if (!hasAlpha) {
    // Source and destination have the same size here, so the call leaves out keyed pixels without
    // scaling.
    TransparentImage(dc, x, y, width, height, bitmap, sourceX, sourceY, width, height, colorKey);
  } else {
    BlendPart(dc, x, y, width, height, sourceX, sourceY);
  }
}

void DibImage::DrawStretched(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                             int sourceWidth, int sourceHeight, bool transparent) const {
  // The -1 sizes are replaced before the check below, which would otherwise turn them away as not
  // positive.
  if (sourceWidth == -1) sourceWidth = Width();
  if (sourceHeight == -1) sourceHeight = Height();
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0 || !bitmap || !dc) return;
  if (!transparent) {
    const BitmapContext source(bitmap, dc);
    StretchBlt(dc, x, y, width, height, source.get(), sourceX, sourceY, sourceWidth, sourceHeight, SRCCOPY);
  } else if (!hasAlpha) {
    TransparentImage(dc, x, y, width, height, bitmap, sourceX, sourceY, sourceWidth, sourceHeight, colorKey);
  } else {
    BlendStretched(dc, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight);
  }
}

// Only the part inside the picture is blended: there is no alpha outside it.
void DibImage::BlendPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY) const {
  // Cuts the source rectangle to the picture. With sourceX -3, width 10 and a picture 5 wide, left
  // is 0 and right is min(7, 5) = 5.
  const int left = std::max(sourceX, 0);
  const int top = std::max(sourceY, 0);
  const int right = std::min(sourceX + width, Width());
  const int bottom = std::min(sourceY + height, Height());
  if (right <= left || bottom <= top) return;
  // The destination moves by what was cut off at the left and top, so the rest lands where it
  // would have been: by 3 pixels in the example above.
  x += left - sourceX;
  y += top - sourceY;
  width = right - left;
  height = bottom - top;

  // The blend needs the destination's pixels in memory, so they are copied into a section, blended
  // there and copied back in one blit at the end.
  Section target = MakeSection(width, height);
  if (!target.bitmap) return;
  const BitmapContext targetContext(target.bitmap.get(), dc);
  BitBlt(targetContext.get(), 0, 0, width, height, dc, x, y, SRCCOPY);

  // A 24-bit section is read in place; any other picture is copied out first.
  Section copy;
  const BYTE* sourceBits = static_cast<const BYTE*>(bitmapInfo.bmBits);
  int sourceStride = bitmapInfo.bmWidthBytes;
  // Section rows run from the bottom up: in a picture 10 high with top 2, the first line is row 7
  // and the next one row 6.
  int sourceRowOf0 = Height() - 1 - top;  // the section row of the first drawn line
  int sourceColumn = left;
  // A device bitmap has no pixel address, and other depths do not fit the three-byte steps of the
  // loop.
  if (!sourceBits || bitmapInfo.bmBitsPixel != 24) {
    copy = MakeSection(width, height);
    if (!copy.bitmap) return;
    const BitmapContext copyContext(copy.bitmap.get(), dc);
    const BitmapContext picture(bitmap, dc);
    BitBlt(copyContext.get(), 0, 0, width, height, picture.get(), left, top, SRCCOPY);
    sourceBits = copy.bits;
    sourceStride = copy.stride;
    // The copy holds just the clipped part, so its rows and columns count from its own corner,
    // while the alpha below is still looked up at picture positions.
    sourceRowOf0 = height - 1;
    sourceColumn = 0;
  }

  for (int row = 0; row < height; ++row) {
    const BYTE* in = sourceBits + static_cast<std::ptrdiff_t>(sourceRowOf0 - row) * sourceStride + sourceColumn * 3;
    BYTE* out = target.Row(row);
    for (int column = 0; column < width; ++column, in += 3, out += 3) {
      const unsigned alpha = AlphaAt(left + column, top + row);
      // Alpha 0 is skipped to keep the destination exact: BlendPixel would turn 200 into (200 ×
      // 255) >> 8 = 199.
      if (alpha != 0) BlendPixel(out, in, alpha);
    }
  }
  BitBlt(dc, x, y, width, height, targetContext.get(), 0, 0, SRCCOPY);
}

// Destination column i takes picture column sourceX + i × sourceWidth ÷ width, and row j picture row
// sourceY + j × sourceHeight ÷ height: shrinking and growing alike, never outside the picture.
void DibImage::BlendStretched(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY,
                              int sourceWidth, int sourceHeight) const {
  Section source = MakeSection(width, height);
  Section target = MakeSection(width, height);
  if (!source.bitmap || !target.bitmap) return;
  {
    const BitmapContext sourceContext(source.bitmap.get(), dc);
    const BitmapContext picture(bitmap, dc);
    // GDI scales only the colours. The alpha is not scaled beforehand but looked up for each
    // destination pixel in the loop below.
    StretchBlt(sourceContext.get(), 0, 0, width, height, picture.get(), sourceX, sourceY, sourceWidth, sourceHeight,
               SRCCOPY);
  }
  const BitmapContext targetContext(target.bitmap.get(), dc);
  BitBlt(targetContext.get(), 0, 0, width, height, dc, x, y, SRCCOPY);

  for (int row = 0; row < height; ++row) {
    // The product is taken in 64 bits so that large sizes do not overflow. Shrinking 10 rows to 4
    // reads the alpha of rows 0, 2, 5 and 7.
    const int pictureRow = sourceY + static_cast<int>(static_cast<long long>(row) * sourceHeight / height);
    const BYTE* in = source.Row(row);
    BYTE* out = target.Row(row);
    for (int column = 0; column < width; ++column, in += 3, out += 3) {
      const int pictureColumn = sourceX + static_cast<int>(static_cast<long long>(column) * sourceWidth / width);
      // With a plane, positions outside the picture give 0 and leave the destination as it was; a
      // constant alpha applies at every position.
      const unsigned alpha = AlphaAt(pictureColumn, pictureRow);
      if (alpha != 0) BlendPixel(out, in, alpha);
    }
  }
  BitBlt(dc, x, y, width, height, targetContext.get(), 0, 0, SRCCOPY);
}
