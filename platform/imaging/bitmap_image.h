// The factory's image object: a decoded or created picture held as 32-bit ARGB, which draws
// itself (IImage) and lends its pixels (IBitmapImage). Reference counted; the last Release frees it.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "ce/imaging.h"
#include "imaging/picture.h"
#include "imaging/pixel_formats.h"

namespace ce::imaging {

class BitmapImage final : public IImage, public IBitmapImage {
 public:
  // A new object with one reference, or nothing when memory runs out. `format` is the pixel
  // format it reports; the pixels stay ARGB whatever it is.
  static BitmapImage* Create(Picture picture, PixelFormatID format);
  // The object behind an image of this factory; nothing for anyone else's IImage.
  static BitmapImage* From(IImage* image);

  const Picture& picture() const { return picture_; }
  PixelFormatID format() const { return format_; }
  bool blends() const { return picture_.has_alpha && FormatHasAlpha(format_); }

  HRESULT QueryInterface(REFIID riid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetPhysicalDimension(SIZE* size) override;
  HRESULT GetImageInfo(ImageInfo* info) override;
  HRESULT SetImageFlags(UINT flags) override;
  HRESULT Draw(HDC dc, const RECT* destination, const RECT* source) override;
  HRESULT PushIntoSink(IImageSink* sink) override;
  HRESULT GetThumbnail(UINT width, UINT height, IImage** thumbnail) override;

  HRESULT GetSize(SIZE* size) override;
  HRESULT GetPixelFormatID(PixelFormatID* format) override;
  HRESULT LockBits(const RECT* rect, UINT flags, PixelFormatID format, BitmapData* data) override;
  HRESULT UnlockBits(const BitmapData* data) override;
  HRESULT GetPalette(ColorPalette** palette) override;
  HRESULT SetPalette(const ColorPalette* palette) override;

 private:
  BitmapImage(Picture picture, PixelFormatID format) : picture_(std::move(picture)), format_(format) {}
  ~BitmapImage() = default;

  // What LockBits lent until UnlockBits.
  struct Lock {
    bool active = false;
    RECT rect{};
    UINT flags = 0;
    const PixelFormatInfo* format = nullptr;
    std::uint8_t* scan0 = nullptr;
    LONG stride = 0;
    bool direct = false;  // scan0 points into the picture itself
    std::vector<std::uint8_t> buffer;
  };
  void WriteBack();

  std::atomic<ULONG> references_{1};
  Picture picture_;
  const PixelFormatID format_;
  bool read_only_ = false;
  std::mutex lock_mutex_;
  Lock lock_;
};

}  // namespace ce::imaging
