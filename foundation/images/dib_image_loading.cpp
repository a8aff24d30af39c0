// DibImage: loading files and scaling.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/files/file_system.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/file_bytes.h"
#include "foundation/images/icon_reader.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/images/section.h"
#include "foundation/images/targa_reader.h"

namespace {

// One setting for all pictures of the program, read at each load, so a change does not touch
// pictures already loaded.
bool g_pngAlphaKept = true;

// Lowers only the letters A to Z, which is enough to find the file endings in any case.
std::u16string LowerCase(LPCWSTR text) {
  std::u16string lower(text);
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return lower;
}

// Positive results such as S_FALSE count as success.
bool Failed(HRESULT result) { return result < 0; }

// Releases a COM object when it goes.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (object_) object_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  Interface* get() const { return object_; }
  // Does not release a reference already held, so an object is to be filled only once.
  Interface** out() { return &object_; }

 private:
  Interface* object_ = nullptr;
};

// "path|32": the file and the wanted icon width; the system's icon width without the mark.
std::u16string SplitIconPath(LPCWSTR path, int& wantedWidth) {
  std::u16string file(path);
  // Set before the first return, so a path without a mark gets this width too.
  wantedWidth = GetSystemMetrics(SM_CXICON);
  const auto bar = file.find(u'|');
  if (bar == std::u16string::npos) return file;
  int width = 0;
  bool digits = bar + 1 < file.size();
  for (std::size_t i = bar + 1; i < file.size() && digits; ++i) {
    // The limit is tested before each further digit, which keeps the product from overflowing.
    // "a.ico|32" goes from 0 to 3 to 32; "a.ico|3x" keeps the system's width, but its mark is
    // still cut off.
    if (file[i] < u'0' || file[i] > u'9' || width > kMaxPictureSide) digits = false;
    else width = width * 10 + (file[i] - u'0');
  }
  if (digits) wantedWidth = width;
  file.resize(bar);
  return file;
}

}  // namespace

void DibImage::SetPngAlphaKept(bool kept) { g_pngAlphaKept = kept; }
bool DibImage::IsPngAlphaKept() { return g_pngAlphaKept; }

bool DibImage::Load(LPCWSTR path, double scale, bool asSection) {
  // The old picture goes before the path is checked, so a failed load leaves the image empty.
  Free();
  if (!path || !FileExistsW(path)) return false;
  const std::u16string lower = LowerCase(path);
  if (lower.find(u".tga") != std::u16string::npos) {
    const auto bytes = ReadFileBytes(path, kMaxPictureFileBytes);
    // A file that cannot be read and one that cannot be decoded both end as an empty optional, and
    // no bitmap is made.
    const auto picture = bytes ? ReadTarga(*bytes) : std::nullopt;
    if (picture) AdoptPixels(picture->width, picture->height, picture->bgra, picture->hasAlpha);
  } else if (lower.find(u".ico") != std::u16string::npos) {
    int wantedWidth = 0;
    const std::u16string file = SplitIconPath(path, wantedWidth);
    const auto bytes = ReadFileBytes(file.c_str(), kMaxPictureFileBytes);
    const auto picture = bytes ? ReadIcon(*bytes, wantedWidth) : std::nullopt;
    if (picture) AdoptPixels(picture->width, picture->height, picture->bgra, picture->hasAlpha);
  } else {
    LoadThroughFactory(path, g_pngAlphaKept && lower.find(u".png") != std::u16string::npos, asSection);
  }
  ReadDescription();
  // Scaling comes last and may leave the picture at its own size; the result only tells whether
  // there is a picture.
  Scale(scale);
  return bitmap != nullptr;
}

// Splits four-byte pixels into a 24-bit section and, if wanted, the alpha plane. The input must
// hold width × height × 4 bytes with its rows bottom-up, because row n goes to row n of both.
bool DibImage::AdoptPixels(int width, int height, const std::vector<BYTE>& bgra, bool withAlpha) {
  if (!Create(width, height, 24, true)) return false;
  if (withAlpha) CreateAlpha();
  BYTE* const bits = static_cast<BYTE*>(bitmapInfo.bmBits);
  // Section rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, but the next row
  // starts 16 bytes on.
  const int stride = SectionStride(width, 24);
  for (int row = 0; row < height; ++row) {
    const BYTE* in = &bgra[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4];
    BYTE* out = bits + static_cast<std::ptrdiff_t>(row) * stride;
    BYTE* alpha = withAlpha ? &alphaPlane[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)] : nullptr;
    for (int x = 0; x < width; ++x, in += 4, out += 3) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      if (alpha) alpha[x] = in[3];
    }
  }
  hasAlpha = withAlpha;
  return true;
}

bool DibImage::LoadThroughFactory(LPCWSTR path, bool pngAlpha, bool asSection) {
  // Declared before the COM references, so the factory outlives them on every return.
  const ImagingFactoryUse factory;
  if (!factory.get()) return false;
  ComRef<IImage> image;
  if (Failed(factory.get()->CreateImageFromFile(path, image.out())) || !image.get()) return false;
  ImageInfo info{};
  if (Failed(image.get()->GetImageInfo(&info))) return false;
  const int width = static_cast<int>(info.Width);
  const int height = static_cast<int>(info.Height);
  // The size comes from the file, so it is checked before any bitmap or plane is made from it.
  if (!IsSanePictureSize(info.Width, info.Height)) return false;

  if (pngAlpha && (info.Flags & ImageFlagsHasAlpha)) {
    // This route writes the pixels itself and needs their address, so it makes a section whatever
    // asSection says.
    if (!Create(width, height, 24, true)) return false;
    CreateAlpha();
    ComRef<IBitmapImage> pixels;
    if (Failed(factory.get()->CreateBitmapFromImage(image.get(), info.Width, info.Height, info.PixelFormat,
                                                    InterpolationHintDefault, pixels.out())) ||
        !pixels.get())
      return true;
    BitmapData data{};
    if (Failed(pixels.get()->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data))) return true;
    // The loop reads width × 4 bytes in each of height rows, so the locked buffer must cover that.
    // A negative stride fails the test as well.
    if (data.Scan0 && data.Width >= info.Width && data.Height >= info.Height && data.Stride >= width * 4) {
      BYTE* const bits = static_cast<BYTE*>(bitmapInfo.bmBits);
      const int stride = SectionStride(width, 24);
      for (int y = 0; y < height; ++y) {
        const BYTE* in = static_cast<const BYTE*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        const int row = height - 1 - y;
        BYTE* out = bits + static_cast<std::ptrdiff_t>(row) * stride;
        BYTE* alpha = &alphaPlane[static_cast<std::size_t>(row) * static_cast<std::size_t>(width)];
        for (int x = 0; x < width; ++x, in += 4, out += 3) {
          out[0] = in[0];
          out[1] = in[1];
          out[2] = in[2];
          alpha[x] = in[3];
        }
      }
    }
    // Each successful lock needs its unlock, also when the buffer was too small and nothing was
    // copied.
    pixels.get()->UnlockBits(&data);
    return true;
  }

  if (!Create(width, height, 24, asSection)) return false;
  // Where the image leaves pixels unpainted, the key colour remains, and a transparent draw leaves
  // them out.
  Fill(kDibColorKey);
  const foundation::BitmapContext context(bitmap);
  const RECT whole{0, 0, width, height};
  image.get()->Draw(context.get(), &whole, nullptr);
  return true;
}

void DibImage::Scale(double factor) {
  if (factor == 1.0 || !bitmap) return;
  // Fractions are dropped: 15 pixels at factor 1.5 give 22.
  const int width = static_cast<int>(Width() * factor);
  const int height = static_cast<int>(Height() * factor);
  if (!IsSanePictureSize(width, height)) return;

  // The new plane is built aside from the old sizes, so the picture stays whole if the section
  // below cannot be made.
  std::vector<BYTE> plane;
  if (!alphaPlane.empty()) {
    plane.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
      for (int x = 0; x < width; ++x)
        plane[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
            alphaPlane[static_cast<std::size_t>(row * Height() / height) * static_cast<std::size_t>(Width()) +
                       static_cast<std::size_t>(x * Width() / width)];
  }

  Section scaled = MakeSection(width, height, bitmapInfo.bmBitsPixel);
  if (!scaled.bitmap) return;
  {
    // Both contexts must end before the old bitmap is deleted, since GDI does not delete a bitmap
    // that is still selected.
    const foundation::BitmapContext target(scaled.bitmap.get());
    const foundation::BitmapContext source(bitmap);
    StretchBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, Width(), Height(), SRCCOPY);
  }
  const bool keepAlpha = hasAlpha;
  DeleteObject(bitmap);
  bitmap = scaled.bitmap.release();
  // From here Width and Height are the new ones, which the plane set next is built for.
  ReadDescription();
  alphaPlane = std::move(plane);
  hasAlpha = keepAlpha;
}
