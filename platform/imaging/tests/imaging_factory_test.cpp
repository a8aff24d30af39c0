/*
 * Exercises the imaging COM objects from encoded bytes to visible pixels: fixtures encode a
 * picture in memory, the factory turns a file, stream or buffer into an image, and the test
 * inspects its info, locks its bits or draws it into a DC. The fixture initialises COM before each
 * of its tests and releases the factory before shutting COM down. Source pixels are written as
 * 0xAARRGGBB. Results are compared exactly where the source is lossless, and with a tolerance
 * where interpolation, blending or a 16-bit target rounds the channels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "ce/files.h"
#include "ce/gdi.h"
#include "ce/handle.h"
#include "kernel/com/com_owner.h"
#include "imaging.h"
#include "imaging/memory_stream.h"
#include "picture_fixtures.h"

namespace ce::imaging {
namespace {

using testing::Bytes;
using ce::Owned;

// A failed ASSERT here leaves only this helper; the calling test is marked as failed but goes on.
// CREATE_ALWAYS replaces a file left by an earlier run.
void WriteDeviceFile(LPCWSTR path, const Bytes& bytes) {
  HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  CloseHandle(file);
}

class ImagingFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Exactly S_OK is wanted: S_FALSE would mean that COM was already initialised on this thread,
    // so a test that forgot its CoUninitialize shows up here.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IImagingFactory,
                               factory_.out_void()),
              S_OK);
  }
  void TearDown() override {
    // The member would otherwise be released by the fixture's destructor, which runs after
    // TearDown and so after CoUninitialize.
    factory_.reset();
    CoUninitialize();
  }

  // A failure is recorded with EXPECT and the function still returns, so the image may be empty
  // and a caller should assert before relying on it. The local stream reference is dropped on
  // return, so the image has to work without the caller holding the stream.
  Owned<IImage> FromBytes(const Bytes& bytes) {
    Owned<IStream> stream(CreateMemoryStream(bytes));
    Owned<IImage> image;
    EXPECT_EQ(factory_->CreateImageFromStream(stream.get(), image.out()), S_OK);
    return image;
  }

  // The image is only borrowed and stays with the caller. As in FromBytes, the result may be empty
  // after a failure.
  Owned<IBitmapImage> BitmapOf(IImage* image, UINT width, UINT height, PixelFormatID format,
                               InterpolationHint hint = InterpolationHintDefault) {
    Owned<IBitmapImage> bitmap;
    EXPECT_EQ(factory_->CreateBitmapFromImage(image, width, height, format, hint, bitmap.out()), S_OK);
    return bitmap;
  }

  Owned<IImagingFactory> factory_;
};

// A drawing target whose pixels the test reads: a memory DC with a top-down 32-bit DIB section.
class Canvas {
 public:
  // The negative height puts row 0 first, and 32-bit rows need no padding, so pixel (x, y) is at y
  // * width + x and one fill over width * height covers the section.
  Canvas(int width, int height, std::uint32_t fill) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    std::fill(bits_, bits_ + width * height, fill);
  }
  // The original bitmap is selected back before the section is deleted, and the DC goes last. The
  // pixels belong to the section, so bits_ must not be used afterwards.
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // The top byte is masked off, so expected values are plain 0xRRGGBB whatever drawing leaves in
  // it.
  std::uint32_t At(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  std::uint32_t* bits_ = nullptr;
};

// Each of the three low bytes is compared on its own, so a carry between channels cannot hide an
// error. Both values must use the same byte order, be it 0xRRGGBB from a Canvas or the COLORREF
// order of GetPixel. With 0x7F7F00 and tolerance 40, red and green may lie between 87 and 167 and
// blue between 0 and 40.
void ExpectNearRgb(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16})
    EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), tolerance)
        << std::hex << actual << " vs " << expected;
}

// A plain TEST, not the fixture, because the first creation has to run before COM is initialised
// and SetUp would already have done that.
TEST(ImagingFactory, CreatedThroughCoCreateInstanceOnlyAfterCoInitialize) {
  Owned<IImagingFactory> factory;
  EXPECT_EQ(CoCreateInstance(CLSID_ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IImagingFactory,
                             factory.out_void()),
            CO_E_NOTINITIALIZED);
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  EXPECT_EQ(CoCreateInstance(CLSID_ImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IImagingFactory,
                             factory.out_void()),
            S_OK);
  ASSERT_TRUE(factory);
  Owned<IImage> not_an_image;
  EXPECT_EQ(factory->QueryInterface(IID_IImage, not_an_image.out_void()), E_NOINTERFACE);
  Owned<IUnknown> aggregated;
  // A non-null second argument asks for aggregation into an outer object, which the class must
  // refuse. The factory serves here as a convenient outer IUnknown.
  EXPECT_EQ(CoCreateInstance(CLSID_ImagingFactory, factory.get(), CLSCTX_INPROC_SERVER, IID_IUnknown,
                             aggregated.out_void()),
            CLASS_E_NOAGGREGATION);
  // Released by hand, since the owner's destructor would run only after CoUninitialize.
  factory.reset();
  CoUninitialize();
}

TEST_F(ImagingFactoryTest, PngFileWithAlphaReportsSizeFormatAndAlphaFlag) {
  WriteDeviceFile(u"\\alpha.png", testing::EncodePng(3, 2, std::vector<std::uint32_t>(6, 0x80FF0000u), true));
  Owned<IImage> image;
  // The file was written as \alpha.png, so this also needs the lookup to ignore case.
  ASSERT_EQ(factory_->CreateImageFromFile(u"\\ALPHA.PNG", image.out()), S_OK);
  ImageInfo info{};
  ASSERT_EQ(image->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.Width, 3u);
  EXPECT_EQ(info.Height, 2u);
  EXPECT_EQ(info.PixelFormat, PixelFormat32bppARGB);
  EXPECT_TRUE(IsEqualGUID(info.RawDataFormat, ImageFormatPNG));
  // Masking with the flag first leaves the test indifferent to other flags that may be set.
  EXPECT_EQ(info.Flags & ImageFlagsHasAlpha, ImageFlagsHasAlpha);
}

TEST_F(ImagingFactoryTest, OpaqueJpegFromStreamHasNoAlphaFlag) {
  Owned<IImage> image = FromBytes(testing::EncodeJpeg(8, 4, testing::TestPattern(8, 4), 90));
  ASSERT_TRUE(image);
  ImageInfo info{};
  ASSERT_EQ(image->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.Width, 8u);
  EXPECT_EQ(info.Height, 4u);
  EXPECT_EQ(info.PixelFormat, PixelFormat24bppRGB);
  EXPECT_EQ(info.Flags & ImageFlagsHasAlpha, 0u);
}

TEST_F(ImagingFactoryTest, MissingDamagedAndOversizedInputsFailCleanly) {
  Owned<IImage> image;
  EXPECT_EQ(factory_->CreateImageFromFile(u"\\nowhere.png", image.out()), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(image);
  Bytes png = testing::EncodePng(16, 16, testing::TestPattern(16, 16), false);
  // Dropping 20 bytes removes the 12-byte IEND chunk and the 8 bytes before it, so the image data
  // itself is incomplete, not just the end marker.
  png.resize(png.size() - 20);
  WriteDeviceFile(u"\\cut.png", png);
  EXPECT_EQ(factory_->CreateImageFromFile(u"\\cut.png", image.out()), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_FALSE(image);
  // The header claims 25 million pixels but only 16 bytes follow. The expected code is
  // E_OUTOFMEMORY, not the invalid-data error of the cut PNG, so the size has to be refused before
  // the missing pixels are noticed.
  testing::BmpSpec huge;
  huge.width = 5000;
  huge.height = 5000;
  huge.pixels.resize(16);
  const Bytes bmp = testing::EncodeBmp(huge);
  EXPECT_EQ(factory_->CreateImageFromBuffer(bmp.data(), static_cast<UINT>(bmp.size()), BufferDisposalFlagNone,
                                            image.out()),
            E_OUTOFMEMORY);
  EXPECT_FALSE(image);
  EXPECT_EQ(factory_->CreateImageFromStream(nullptr, image.out()), E_INVALIDARG);
}

TEST_F(ImagingFactoryTest, LockBitsLendsTopDownArgbRowsWithStride) {
  // Each pixel has a different low byte, so a swapped row or column changes the comparison.
  const std::vector<std::uint32_t> pixels{0xFF000001u, 0xFF000002u, 0xFF000003u,
                                          0xFF000004u, 0xFF000005u, 0xFF000006u};
  Owned<IImage> image = FromBytes(testing::EncodePng(3, 2, pixels, false));
  ImageInfo info{};
  ASSERT_EQ(image->GetImageInfo(&info), S_OK);
  Owned<IBitmapImage> bitmap = BitmapOf(image.get(), info.Width, info.Height, info.PixelFormat);
  ASSERT_TRUE(bitmap);

  BitmapData data{};
  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), S_OK);
  EXPECT_EQ(data.Width, 3u);
  EXPECT_EQ(data.Height, 2u);
  EXPECT_EQ(data.PixelFormat, PixelFormat32bppARGB);
  // Three pixels of four bytes need 12 bytes, but a row may be longer, so the loop steps by Stride
  // instead of assuming packed rows.
  ASSERT_GE(data.Stride, 12);
  for (UINT y = 0; y < 2; ++y)
    for (UINT x = 0; x < 3; ++x)
      EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) + y * data.Stride)[x],
                pixels[y * 3 + x]);
  // One lock at a time: while the first is held, a second fails. It gets its own BitmapData so
  // that the first stays intact for UnlockBits.
  BitmapData again{};
  EXPECT_TRUE(FAILED(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &again)));
  EXPECT_EQ(bitmap->UnlockBits(&data), S_OK);

  // Right and bottom are exclusive, so this covers x 1 to 2 in row 1. Scan0 then points at the
  // rectangle's first pixel, index 1 * 3 + 1 = 4, which is 0xFF000005.
  const RECT part{1, 1, 3, 2};
  ASSERT_EQ(bitmap->LockBits(&part, ImageLockModeRead, PixelFormat32bppARGB, &data), S_OK);
  EXPECT_EQ(data.Width, 2u);
  EXPECT_EQ(data.Height, 1u);
  EXPECT_EQ(static_cast<const std::uint32_t*>(data.Scan0)[0], 0xFF000005u);
  EXPECT_EQ(bitmap->UnlockBits(&data), S_OK);
  // The right edge 4 lies beyond the width of 3. The rectangle is refused whole instead of being
  // clipped, and since no lock was taken there is none to undo.
  const RECT outside{2, 0, 4, 1};
  EXPECT_EQ(bitmap->LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), E_INVALIDARG);
}

TEST_F(ImagingFactoryTest, LockBitsConvertsFormatsAndWritesBack) {
  Owned<IBitmapImage> bitmap;
  ASSERT_EQ(factory_->CreateNewBitmap(2, 1, PixelFormat32bppARGB, bitmap.out()), S_OK);
  BitmapData data{};
  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeWrite, PixelFormat16bppRGB565, &data), S_OK);
  auto* words = static_cast<std::uint16_t*>(data.Scan0);
  // In 5-6-5 layout 0xF800 sets all the red bits and 0x001F all the blue ones. The lock's format
  // differs from the bitmap's, so the words have to be converted into 32-bit pixels by the time
  // UnlockBits returns.
  words[0] = 0xF800;
  words[1] = 0x001F;
  ASSERT_EQ(bitmap->UnlockBits(&data), S_OK);

  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), S_OK);
  const auto* bytes = static_cast<const std::uint8_t*>(data.Scan0);
  // 24-bit pixels are stored blue, green, red: full red reads as 0, 0, 255 and full blue as 255,
  // 0, 0.
  EXPECT_EQ((std::vector<int>{bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5]}),
            (std::vector<int>{0, 0, 255, 255, 0, 0}));
  ASSERT_EQ(bitmap->UnlockBits(&data), S_OK);

  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppPARGB, &data), S_OK);
  static_cast<std::uint32_t*>(data.Scan0)[0] = 0x80400000u;  // half-transparent red, premultiplied
  ASSERT_EQ(bitmap->UnlockBits(&data), S_OK);
  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), S_OK);
  // Unmultiplying divides by alpha: 0x40 * 255 / 0x80 is 127.5, rounded up to 0x80. The colour
  // therefore comes back as straight alpha, not as the premultiplied value written above.
  EXPECT_EQ(static_cast<const std::uint32_t*>(data.Scan0)[0], 0x80800000u);
  ASSERT_EQ(bitmap->UnlockBits(&data), S_OK);

  Owned<IImage> image;
  // The flag is set through the IImage interface and must take effect on locks made through
  // IBitmapImage, so both have to share one state.
  ASSERT_EQ(bitmap->QueryInterface(IID_IImage, image.out_void()), S_OK);
  ASSERT_EQ(image->SetImageFlags(ImageFlagsReadOnly), S_OK);
  EXPECT_EQ(bitmap->LockBits(nullptr, ImageLockModeWrite, PixelFormat32bppARGB, &data), E_ACCESSDENIED);
}

TEST_F(ImagingFactoryTest, BitmapWithoutAlphaChannelIsOpaque) {
  // The source alpha is 0x40. Copying to a format without alpha must drop it and leave the colour
  // alone: 0x102030 is neither blended nor premultiplied, and reads back with alpha 0xFF.
  Owned<IImage> image = FromBytes(testing::EncodePng(1, 1, {0x40102030u}, true));
  Owned<IBitmapImage> bitmap = BitmapOf(image.get(), 1, 1, PixelFormat24bppRGB);
  ASSERT_TRUE(bitmap);
  Owned<IImage> as_image;
  ASSERT_EQ(bitmap->QueryInterface(IID_IImage, as_image.out_void()), S_OK);
  ImageInfo info{};
  ASSERT_EQ(as_image->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.Flags & ImageFlagsHasAlpha, 0u);
  BitmapData data{};
  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), S_OK);
  EXPECT_EQ(static_cast<const std::uint32_t*>(data.Scan0)[0], 0xFF102030u);
  EXPECT_EQ(bitmap->UnlockBits(&data), S_OK);
}

TEST_F(ImagingFactoryTest, BitmapFromImageScalesWithNearestNeighbour) {
  Owned<IImage> image = FromBytes(testing::EncodePng(2, 1, {0xFFFF0000u, 0xFF0000FFu}, false));
  // Doubling the width gives each source pixel two neighbouring columns, with no mixed colour
  // between them. Only the first of the two rows is compared.
  Owned<IBitmapImage> bitmap = BitmapOf(image.get(), 4, 2, PixelFormat32bppARGB, InterpolationHintNearestNeighbor);
  ASSERT_TRUE(bitmap);
  SIZE size{};
  ASSERT_EQ(bitmap->GetSize(&size), S_OK);
  EXPECT_EQ(size.cx, 4);
  EXPECT_EQ(size.cy, 2);
  BitmapData data{};
  ASSERT_EQ(bitmap->LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &data), S_OK);
  const auto* row = static_cast<const std::uint32_t*>(data.Scan0);
  EXPECT_EQ((std::vector<std::uint32_t>(row, row + 4)),
            (std::vector<std::uint32_t>{0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu}));
  EXPECT_EQ(bitmap->UnlockBits(&data), S_OK);
}

TEST_F(ImagingFactoryTest, OpaqueImageDrawsScaledIntoTheRectangle) {
  Owned<IImage> image =
      FromBytes(testing::EncodePng(2, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu}, false));
  Canvas canvas(40, 40, 0x00123456);
  // The target spans pixels 10 to 29 both ways. Its four corners must show the four source pixels
  // unmixed, while (9, 9) and (30, 30) lie just outside and keep the fill.
  const RECT target{10, 10, 30, 30};
  ASSERT_EQ(image->Draw(canvas.dc(), &target, nullptr), S_OK);
  EXPECT_EQ(canvas.At(10, 10), 0xFF0000u);
  EXPECT_EQ(canvas.At(29, 10), 0x00FF00u);
  EXPECT_EQ(canvas.At(10, 29), 0x0000FFu);
  EXPECT_EQ(canvas.At(29, 29), 0xFFFFFFu);
  // Bilinear: the middle of the top edge mixes red and green.
  ExpectNearRgb(canvas.At(19, 10), 0x7F7F00, 40);
  EXPECT_EQ(canvas.At(9, 9), 0x123456u);
  EXPECT_EQ(canvas.At(30, 30), 0x123456u);
}

TEST_F(ImagingFactoryTest, ImageWithAlphaBlendsOverTheDc) {
  Owned<IImage> image =
      FromBytes(testing::EncodePng(2, 2, {0xFFFF0000u, 0x8000FF00u, 0x00000000u, 0xFFFFFFFFu}, true));
  Canvas canvas(8, 8, 0x000000FF);
  // The target is as large as the image, so each source pixel lands on one canvas pixel and only
  // blending is tested, not scaling.
  const RECT target{3, 3, 5, 5};
  ASSERT_EQ(image->Draw(canvas.dc(), &target, nullptr), S_OK);
  EXPECT_EQ(canvas.At(3, 3), 0xFF0000u);
  // Green with alpha 0x80 over blue gives green 128 and leaves 255 * 127 / 255 = 127 of the blue,
  // hence 0x00807F. The tolerance of 2 allows for rounding.
  ExpectNearRgb(canvas.At(4, 3), 0x00807F, 2);
  EXPECT_EQ(canvas.At(3, 4), 0x0000FFu);
  EXPECT_EQ(canvas.At(4, 4), 0xFFFFFFu);
  EXPECT_EQ(canvas.At(2, 2), 0x0000FFu);
}

// As pictures are loaded: drawn over a magenta 24-bit bottom-up section, transparent pixels keep
// the magenta as a colour key.
TEST_F(ImagingFactoryTest, TransparentPixelsKeepWhatA24BitSectionHeld) {
  // Index 1 is the transparent one, so the pixels at (1, 0) and (0, 1) must not be painted.
  Owned<IImage> image = FromBytes(testing::EncodeGif(2, 2, {0, 1, 1, 0}, {0x00FF00, 0x0000FF}, 1));
  BITMAPINFO info{};
  // The positive height makes row 1 the first in memory. A 24-bit row of two pixels takes 6 bytes,
  // padded to 8, so the byte check below stops at the sixth.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::uint8_t* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  HGDIOBJ old = SelectObject(dc, section);
  const RECT all{0, 0, 2, 2};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  EXPECT_EQ(image->Draw(dc, &all, nullptr), S_OK);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 255, 0));
  // The bottom row is stored first: blue, green, red bytes of green then magenta.
  EXPECT_EQ((std::vector<int>{bits[0], bits[1], bits[2], bits[3], bits[4], bits[5]}),
            (std::vector<int>{255, 0, 255, 0, 255, 0}));
  // Restoring the old bitmap first lets the section be deleted; the brush was never selected and
  // can go at any time after FillRect.
  SelectObject(dc, old);
  DeleteObject(magenta);
  DeleteObject(section);
  DeleteDC(dc);
}

// As contact pictures are drawn: into a plain 16-bit bitmap of a memory DC.
TEST_F(ImagingFactoryTest, DrawsIntoA16BitBitmap) {
  Owned<IImage> image = FromBytes(testing::EncodeGif(2, 1, {0, 1}, {0xFF0000, 0x0000FF}, std::nullopt));
  HDC dc = CreateCompatibleDC(nullptr);
  // No initial bits are given, so the contents are undefined until Draw covers both pixels.
  HBITMAP bitmap = CreateBitmap(2, 1, 1, 16, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT target{0, 0, 2, 1};
  EXPECT_EQ(image->Draw(dc, &target, nullptr), S_OK);
  // Actual and expected are both COLORREF values with red in the low byte, so the helper compares
  // like with like. Five-bit channels have steps of about 8: full red may come back as 248 instead
  // of 255, within the tolerance.
  ExpectNearRgb(GetPixel(dc, 0, 0), RGB(255, 0, 0), 8);
  ExpectNearRgb(GetPixel(dc, 1, 0), RGB(0, 0, 255), 8);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(ImagingFactoryTest, DrawOfASourceRectangleInHundredthsOfMillimetres) {
  Owned<IImage> image = FromBytes(testing::EncodePng(2, 1, {0xFFFF0000u, 0xFF00FF00u}, false));
  SIZE physical{};
  ASSERT_EQ(image->GetPhysicalDimension(&physical), S_OK);
  // 2 * 2540 / 96 is 52.9, rounded to 53.
  EXPECT_EQ(physical.cx, 53);  // 2 pixels at 96 dpi
  Canvas canvas(4, 4, 0);
  const RECT target{0, 0, 4, 4};
  // The left edge is 53 / 2 + 1 = 27, about 1.02 pixels, just inside the second pixel. Without the
  // added 1 it would be 26, about 0.98, and touch the red one. The whole target must then be
  // green.
  const RECT right_half{physical.cx / 2 + 1, 0, physical.cx, physical.cy};
  ASSERT_EQ(image->Draw(canvas.dc(), &target, &right_half), S_OK);
  EXPECT_EQ(canvas.At(0, 0), 0x00FF00u);
  EXPECT_EQ(canvas.At(3, 3), 0x00FF00u);
}

TEST_F(ImagingFactoryTest, DrawClipsToTheDcAndRefusesBadRectangles) {
  Owned<IImage> image = FromBytes(testing::EncodePng(4, 4, std::vector<std::uint32_t>(16, 0xFF00FF00u), false));
  Canvas canvas(4, 4, 0);
  // A target far larger than the 4 x 4 canvas is valid and gets clipped. The picture is a single
  // colour, so the visible part is the same wherever it is cut.
  const RECT larger{-1000, -1000, 1000, 1000};
  EXPECT_EQ(image->Draw(canvas.dc(), &larger, nullptr), S_OK);
  EXPECT_EQ(canvas.At(0, 0), 0x00FF00u);
  const RECT inverted{4, 4, 0, 0};
  EXPECT_EQ(image->Draw(canvas.dc(), &inverted, nullptr), E_INVALIDARG);
  EXPECT_EQ(image->Draw(canvas.dc(), nullptr, nullptr), E_INVALIDARG);
  // Four pixels measure about 106 hundredths of a millimetre, so this source reaches far outside
  // the picture. Unlike an oversized target, it is an error.
  const RECT outside_source{0, 0, 100000, 100000};
  EXPECT_EQ(image->Draw(canvas.dc(), &larger, &outside_source), E_INVALIDARG);
}

TEST_F(ImagingFactoryTest, BufferIsDecodedAndGivenBackAsAsked) {
  // Transparent index 0 is what makes the alpha flag expected below.
  const Bytes gif = testing::EncodeGif(2, 2, {0, 1, 1, 0}, {0xFF0000, 0x00FF00}, 0);
  void* copy = CoTaskMemAlloc(gif.size());
  std::memcpy(copy, gif.data(), gif.size());
  Owned<IImage> image;
  // The disposal flag hands the buffer over, so the test does not free it. The info is read
  // afterwards, which means the image cannot depend on the caller's memory.
  ASSERT_EQ(factory_->CreateImageFromBuffer(copy, static_cast<UINT>(gif.size()), BufferDisposalFlagMemFree,
                                            image.out()),
            S_OK);  // the buffer is freed by now; ASan would report a leak otherwise
  ImageInfo info{};
  ASSERT_EQ(image->GetImageInfo(&info), S_OK);
  EXPECT_TRUE(IsEqualGUID(info.RawDataFormat, ImageFormatGIF));
  EXPECT_EQ(info.Flags & ImageFlagsHasAlpha, ImageFlagsHasAlpha);
}

TEST_F(ImagingFactoryTest, ThumbnailHasTheAskedSize) {
  // 64 x 48 and 16 x 12 have the same proportions, so this does not settle what happens when they
  // differ.
  Owned<IImage> image = FromBytes(testing::EncodeJpeg(64, 48, testing::TestPattern(64, 48), 80));
  Owned<IImage> thumbnail;
  ASSERT_EQ(image->GetThumbnail(16, 12, thumbnail.out()), S_OK);
  ImageInfo info{};
  ASSERT_EQ(thumbnail->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.Width, 16u);
  EXPECT_EQ(info.Height, 12u);
}

}  // namespace
}  // namespace ce::imaging
