// Pictures are decoded whole when the image is created, so a damaged file fails there, where
// callers check, rather than later in Draw.
#include "imaging/imaging_factory.h"

#include <new>

#include "ce/imaging.h"
#include "ce/sync.h"
#include "imaging/bitmap_image.h"
#include "imaging/decoders.h"
#include "imaging/encoded_input.h"
#include "imaging/image_limits.h"
#include "imaging/picture_resize.h"
#include "kernel/com/single_interface_object.h"

namespace ce::imaging {
namespace {

// Size limits and failed allocations share E_OUTOFMEMORY, so callers cannot tell them apart;
// E_FAIL covers a value outside the enumeration.
HRESULT ToHresult(DecodeError error) {
  switch (error) {
    case DecodeError::kUnknownFormat: return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
    case DecodeError::kMalformed: return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    case DecodeError::kTooLarge:
    case DecodeError::kOutOfMemory: return E_OUTOFMEMORY;
  }
  return E_FAIL;
}

// Decoded pictures report their own nature: 32-bit ARGB when they carry alpha, 24-bit RGB otherwise.
HRESULT ImageFromBytes(std::span<const std::uint8_t> bytes, IImage** image) {
  DecodeResult result = DecodePicture(bytes);
  if (!result.picture) return ToHresult(result.error);
  const PixelFormatID format = result.picture->has_alpha ? PixelFormat32bppARGB : PixelFormat24bppRGB;
  // The pixels are moved, not copied, so result.picture must not be used after this.
  BitmapImage* decoded = BitmapImage::Create(std::move(*result.picture), format);
  if (!decoded) return E_OUTOFMEMORY;
  *image = decoded;
  return S_OK;
}

// Every hint but nearest neighbour, the default and bicubic ones included, ends up bilinear.
ScaleFilter FilterFor(InterpolationHint hint) {
  return hint == InterpolationHintNearestNeighbor ? ScaleFilter::kNearest : ScaleFilter::kBilinear;
}

// Adds no data members to its base, so a call leaves nothing here for the next. The methods that
// are implemented reject a null output pointer first and then clear what it points to, so a caller
// sees null after a later failure.
class ImagingFactory final : public SingleInterfaceObject<IImagingFactory, IID_IImagingFactory> {
 public:
  HRESULT CreateImageFromStream(IStream* stream, IImage** image) override {
    if (!image) return E_INVALIDARG;
    *image = nullptr;
    const EncodedInput input = ReadStream(stream);
    // A null stream also ends here, as the E_INVALIDARG that ReadStream puts in status.
    return FAILED(input.status) ? input.status : ImageFromBytes(input.bytes, image);
  }

  HRESULT CreateImageFromFile(LPCWSTR file_name, IImage** image) override {
    if (!image) return E_INVALIDARG;
    *image = nullptr;
    // A null name or a file that cannot be opened comes back as the status of ReadDeviceFile.
    const EncodedInput input = ReadDeviceFile(file_name);
    return FAILED(input.status) ? input.status : ImageFromBytes(input.bytes, image);
  }

  // The bytes are decoded at once, so the buffer is given back (as `disposal` says) on success.
  HRESULT CreateImageFromBuffer(const void* buffer, UINT size, BufferDisposalFlag disposal, IImage** image) override {
    if (!image) return E_INVALIDARG;
    *image = nullptr;
    // The size is held to the same limit as files and streams; a null buffer is E_INVALIDARG
    // whatever the size.
    if (!buffer || size > kMaxEncodedBytes) return buffer ? E_OUTOFMEMORY : E_INVALIDARG;
    // An unknown disposal is refused before any decoding, so success means the buffer was handled
    // as asked.
    if (disposal != BufferDisposalFlagNone && disposal != BufferDisposalFlagMemFree &&
        disposal != BufferDisposalFlagUnmapView)
      return E_INVALIDARG;
    const HRESULT hr = ImageFromBytes({static_cast<const std::uint8_t*>(buffer), size}, image);
    // After a failure the caller still owns the buffer and must free it. The release has to follow
    // the decoding, because ImageFromBytes reads straight from this memory.
    if (SUCCEEDED(hr) && disposal == BufferDisposalFlagMemFree) CoTaskMemFree(const_cast<void*>(buffer));
    if (SUCCEEDED(hr) && disposal == BufferDisposalFlagUnmapView) UnmapViewOfFile(buffer);
    return hr;
  }

  HRESULT CreateNewBitmap(UINT width, UINT height, PixelFormatID format, IBitmapImage** bitmap) override {
    if (!bitmap) return E_INVALIDARG;
    *bitmap = nullptr;
    if (!FindPixelFormat(format) || width == 0 || height == 0) return E_INVALIDARG;
    Picture picture;
    picture.format = ImageFormatMemoryBMP;
    picture.has_alpha = FormatHasAlpha(format);
    // With alpha the new bitmap starts as transparent black, 0; without it as opaque black,
    // 0xFF000000, so the alpha byte is full for formats that have none.
    if (!AllocatePixels(picture, width, height, picture.has_alpha ? 0u : 0xFF000000u)) return E_OUTOFMEMORY;
    return Hand(BitmapImage::Create(std::move(picture), format), bitmap);
  }

  HRESULT CreateBitmapFromImage(IImage* image, UINT width, UINT height, PixelFormatID format,
                                InterpolationHint hints, IBitmapImage** bitmap) override {
    if (!bitmap) return E_INVALIDARG;
    *bitmap = nullptr;
    // The source has to be an image that BitmapImage::From recognises; a null from it is reported
    // as E_INVALIDARG.
    const BitmapImage* source = image ? BitmapImage::From(image) : nullptr;
    if (!source || width == 0 || height == 0) return E_INVALIDARG;
    // Resolved before the lookup below, which then checks the source's own format.
    if (format == PixelFormatDontCare) format = source->format();
    if (!FindPixelFormat(format)) return E_INVALIDARG;
    // Checked before ResizePicture is asked for pixels: 16384 x 1024 is exactly 16777216 pixels
    // and passes, 16384 x 1025 does not.
    if (!DimensionsAllowed(width, height)) return E_OUTOFMEMORY;
    auto picture = ResizePicture(source->picture(), width, height, FilterFor(hints));
    if (!picture) return E_OUTOFMEMORY;
    // The colour bytes are kept as they are, not blended with a background: 0x80112233 becomes
    // 0xFF112233. has_alpha is cleared too, so the flag agrees with the pixels.
    if (!FormatHasAlpha(format) && picture->has_alpha) {
      picture->has_alpha = false;
      for (auto& pixel : picture->pixels) pixel |= 0xFF000000u;
    }
    return Hand(BitmapImage::Create(std::move(*picture), format), bitmap);
  }

  // The calls from here to UninstallImageCodec do nothing and leave their output pointers
  // untouched, so a caller must look at the result before using them.
  HRESULT CreateBitmapFromBuffer(BitmapData*, IBitmapImage**) override { return E_NOTIMPL; }
  HRESULT CreateImageDecoder(IStream*, DecoderInitFlag, IImageDecoder**) override { return E_NOTIMPL; }
  HRESULT CreateImageEncoderToStream(const CLSID*, IStream*, IImageEncoder**) override { return E_NOTIMPL; }
  HRESULT CreateImageEncoderToFile(const CLSID*, LPCWSTR, IImageEncoder**) override { return E_NOTIMPL; }
  HRESULT GetInstalledDecoders(UINT*, ImageCodecInfo**) override { return E_NOTIMPL; }
  HRESULT GetInstalledEncoders(UINT*, ImageCodecInfo**) override { return E_NOTIMPL; }
  HRESULT InstallImageCodec(const ImageCodecInfo*) override { return E_NOTIMPL; }
  HRESULT UninstallImageCodec(LPCWSTR, UINT) override { return E_NOTIMPL; }

 private:
  ~ImagingFactory() override = default;

  // Turns a null from Create into E_OUTOFMEMORY; the calling method has already cleared *bitmap.
  static HRESULT Hand(BitmapImage* created, IBitmapImage** bitmap) {
    if (!created) return E_OUTOFMEMORY;
    *bitmap = created;
    return S_OK;
  }
};

}  // namespace

HRESULT CreateImagingFactory(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto* factory = new (std::nothrow) ImagingFactory;
  if (!factory) return E_OUTOFMEMORY;
  // QueryInterface takes the caller's own reference, and the Release after it drops the one from
  // creation. When riid is not supported, that Release destroys the factory.
  const HRESULT hr = factory->QueryInterface(riid, object);
  factory->Release();
  return hr;
}

}  // namespace ce::imaging
