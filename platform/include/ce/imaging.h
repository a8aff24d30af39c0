// The imaging factory: decodes PNG, JPEG, GIF and BMP pictures into images that draw into a
// device context and lend their pixels as 32-bit ARGB. A COM class, created with CoCreateInstance.
#pragma once

#include "ce/com.h"
#include "ce/stream.h"

// {327ABDA8-072B-11D3-9D7B-0000F81EF32E}
inline constexpr CLSID CLSID_ImagingFactory = {
    0x327ABDA8, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {327ABDA7-072B-11D3-9D7B-0000F81EF32E}
inline constexpr IID IID_IImagingFactory = {
    0x327ABDA7, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {327ABDA9-072B-11D3-9D7B-0000F81EF32E}
inline constexpr IID IID_IImage = {
    0x327ABDA9, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// {327ABDAA-072B-11D3-9D7B-0000F81EF32E}
inline constexpr IID IID_IBitmapImage = {
    0x327ABDAA, 0x072B, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// The container a picture came from (ImageInfo::RawDataFormat).
// {B96B3CAA-0728-11D3-9D7B-0000F81EF32E}: pixels made in memory.
inline constexpr GUID ImageFormatMemoryBMP = {
    0xB96B3CAA, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatBMP = {
    0xB96B3CAB, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatJPEG = {
    0xB96B3CAE, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatPNG = {
    0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
inline constexpr GUID ImageFormatGIF = {
    0xB96B3CB0, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// Pixel formats: bits 0-7 an index, 8-15 bits per pixel, above them the kind flags.
using PixelFormatID = INT;
using PixelFormat = PixelFormatID;
inline constexpr PixelFormatID PixelFormatIndexed = 0x00010000;
inline constexpr PixelFormatID PixelFormatGDI = 0x00020000;
inline constexpr PixelFormatID PixelFormatAlpha = 0x00040000;
inline constexpr PixelFormatID PixelFormatPAlpha = 0x00080000;
inline constexpr PixelFormatID PixelFormatExtended = 0x00100000;
inline constexpr PixelFormatID PixelFormatCanonical = 0x00200000;
inline constexpr PixelFormatID PixelFormatUndefined = 0;
inline constexpr PixelFormatID PixelFormatDontCare = 0;
inline constexpr PixelFormatID PixelFormat1bppIndexed = 0x00030101;
inline constexpr PixelFormatID PixelFormat4bppIndexed = 0x00030402;
inline constexpr PixelFormatID PixelFormat8bppIndexed = 0x00030803;
inline constexpr PixelFormatID PixelFormat16bppRGB555 = 0x00021005;
inline constexpr PixelFormatID PixelFormat16bppRGB565 = 0x00021006;
inline constexpr PixelFormatID PixelFormat16bppARGB1555 = 0x00061007;
inline constexpr PixelFormatID PixelFormat24bppRGB = 0x00021808;
inline constexpr PixelFormatID PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormatID PixelFormat32bppARGB = 0x0026200A;
inline constexpr PixelFormatID PixelFormat32bppPARGB = 0x000E200B;
inline constexpr UINT GetPixelFormatSize(PixelFormatID format) { return (format >> 8) & 0xFF; }

// ImageInfo::Flags.
inline constexpr UINT ImageFlagsNone = 0;
inline constexpr UINT ImageFlagsScalable = 0x0001;
inline constexpr UINT ImageFlagsHasAlpha = 0x0002;
inline constexpr UINT ImageFlagsHasTranslucent = 0x0004;
inline constexpr UINT ImageFlagsPartiallyScalable = 0x0008;
inline constexpr UINT ImageFlagsColorSpaceRGB = 0x0010;
inline constexpr UINT ImageFlagsColorSpaceCMYK = 0x0020;
inline constexpr UINT ImageFlagsColorSpaceGRAY = 0x0040;
inline constexpr UINT ImageFlagsColorSpaceYCBCR = 0x0080;
inline constexpr UINT ImageFlagsColorSpaceYCCK = 0x0100;
inline constexpr UINT ImageFlagsHasRealDPI = 0x1000;
inline constexpr UINT ImageFlagsHasRealPixelSize = 0x2000;
inline constexpr UINT ImageFlagsReadOnly = 0x00010000;
inline constexpr UINT ImageFlagsCaching = 0x00020000;

// LockBits flags.
inline constexpr UINT ImageLockModeRead = 0x0001;
inline constexpr UINT ImageLockModeWrite = 0x0002;
inline constexpr UINT ImageLockModeUserInputBuf = 0x0004;

enum InterpolationHint {
  InterpolationHintDefault,
  InterpolationHintNearestNeighbor,
  InterpolationHintBilinear,
  InterpolationHintAveraging,
  InterpolationHintBicubic,
};

// What CreateImageFromBuffer does with the caller's buffer once it is no longer needed.
enum BufferDisposalFlag {
  BufferDisposalFlagNone,
  BufferDisposalFlagGlobalFree,
  BufferDisposalFlagVirtualFree,
  BufferDisposalFlagMemFree,  // CoTaskMemFree
  BufferDisposalFlagUnmapView,  // UnmapViewOfFile
};

enum DecoderInitFlag {
  DecoderInitFlagNone = 0,
  DecoderInitFlagNoBlock = 1,
  DecoderInitFlagBuiltIn1st = 2,
};

struct ImageInfo {
  GUID RawDataFormat;
  PixelFormatID PixelFormat;
  UINT Width;
  UINT Height;
  UINT TileWidth;
  UINT TileHeight;
  double Xdpi;
  double Ydpi;
  UINT Flags;
};

// Pixels lent by LockBits: Scan0 is the top row of the rectangle, Stride the bytes from a row to
// the next (positive: rows run from the top).
struct BitmapData {
  UINT Width;
  UINT Height;
  LONG Stride;
  PixelFormatID PixelFormat;
  void* Scan0;
  UINT_PTR Reserved;
};

struct ColorPalette {
  UINT Flags;
  UINT Count;
  DWORD Entries[1];
};

struct ImageCodecInfo;
struct IImageSink;
struct IImageDecoder;
struct IImageEncoder;

struct IImage : IUnknown {
  // The picture's size in 0.01 mm at its resolution.
  virtual HRESULT GetPhysicalDimension(SIZE* size) = 0;
  virtual HRESULT GetImageInfo(ImageInfo* info) = 0;
  virtual HRESULT SetImageFlags(UINT flags) = 0;
  // Draws `source` (in 0.01 mm, NULL for the whole picture) scaled into `destination`, blending
  // over the DC's pixels when the picture has alpha.
  virtual HRESULT Draw(HDC dc, const RECT* destination, const RECT* source) = 0;
  virtual HRESULT PushIntoSink(IImageSink* sink) = 0;
  virtual HRESULT GetThumbnail(UINT width, UINT height, IImage** thumbnail) = 0;

 protected:
  ~IImage() = default;
};

struct IBitmapImage : IUnknown {
  virtual HRESULT GetSize(SIZE* size) = 0;
  virtual HRESULT GetPixelFormatID(PixelFormatID* format) = 0;
  // Lends the pixels of `rect` (NULL: all) in `format` until UnlockBits; one lock at a time.
  virtual HRESULT LockBits(const RECT* rect, UINT flags, PixelFormatID format, BitmapData* data) = 0;
  virtual HRESULT UnlockBits(const BitmapData* data) = 0;
  virtual HRESULT GetPalette(ColorPalette** palette) = 0;
  virtual HRESULT SetPalette(const ColorPalette* palette) = 0;

 protected:
  ~IBitmapImage() = default;
};

struct IImagingFactory : IUnknown {
  virtual HRESULT CreateImageFromStream(IStream* stream, IImage** image) = 0;
  virtual HRESULT CreateImageFromFile(LPCWSTR file_name, IImage** image) = 0;
  virtual HRESULT CreateImageFromBuffer(const void* buffer, UINT size, BufferDisposalFlag disposal,
                                        IImage** image) = 0;
  virtual HRESULT CreateNewBitmap(UINT width, UINT height, PixelFormatID format, IBitmapImage** bitmap) = 0;
  virtual HRESULT CreateBitmapFromImage(IImage* image, UINT width, UINT height, PixelFormatID format,
                                        InterpolationHint hints, IBitmapImage** bitmap) = 0;
  virtual HRESULT CreateBitmapFromBuffer(BitmapData* data, IBitmapImage** bitmap) = 0;
  virtual HRESULT CreateImageDecoder(IStream* stream, DecoderInitFlag flags, IImageDecoder** decoder) = 0;
  virtual HRESULT CreateImageEncoderToStream(const CLSID* clsid, IStream* stream, IImageEncoder** encoder) = 0;
  virtual HRESULT CreateImageEncoderToFile(const CLSID* clsid, LPCWSTR file_name, IImageEncoder** encoder) = 0;
  virtual HRESULT GetInstalledDecoders(UINT* count, ImageCodecInfo** decoders) = 0;
  virtual HRESULT GetInstalledEncoders(UINT* count, ImageCodecInfo** encoders) = 0;
  virtual HRESULT InstallImageCodec(const ImageCodecInfo* codec) = 0;
  virtual HRESULT UninstallImageCodec(LPCWSTR codec_name, UINT flags) = 0;

 protected:
  ~IImagingFactory() = default;
};
