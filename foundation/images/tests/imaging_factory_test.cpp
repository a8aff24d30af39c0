/*
 * Checks that the imaging factory is one shared object counted by its users, and that
 * ImageFromStream takes it only for the time of a decode. Both tests start COM first and expect
 * that nobody else in the process still holds the factory.
 */
#include <gtest/gtest.h>

#include "foundation/images/imaging_factory.h"

namespace {

// 2 × 1, RGB: magenta, white.
constexpr unsigned char kOpaquePng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7B, 0x40, 0xE8,
    0xDD, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xF0, 0x1F,
    0x08, 0x00, 0x0F, 0xF7, 0x04, 0xFC, 0xDC, 0x27, 0xAA, 0x73, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45,
    0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

TEST(ImagingFactory, SharedWhileAnyoneUsesIt) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  EXPECT_EQ(GetImagingFactory(), nullptr);
  ASSERT_TRUE(AcquireImagingFactory());
  IImagingFactory* const first = GetImagingFactory();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(AcquireImagingFactory());
  EXPECT_EQ(GetImagingFactory(), first);
  // Two uses were taken, so the first release must leave the factory in place and the second one
  // frees it.
  ReleaseImagingFactory();
  EXPECT_EQ(GetImagingFactory(), first);
  ReleaseImagingFactory();
  EXPECT_EQ(GetImagingFactory(), nullptr);
  ReleaseImagingFactory();  // one release too many changes nothing
  EXPECT_EQ(GetImagingFactory(), nullptr);
}

TEST(ImagingFactory, ImageFromStreamDecodesAndGivesTheFactoryBack) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(kOpaquePng, sizeof(kOpaquePng), &written), S_OK);
  LARGE_INTEGER start{};
  // Writing leaves the position at the end of the stream; without the rewind the decoder would
  // find no bytes.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  IImage* image = ImageFromStream(stream);
  ASSERT_NE(image, nullptr);
  ImageInfo info{};
  ASSERT_EQ(image->GetImageInfo(&info), S_OK);
  EXPECT_EQ(info.Width, 2u);
  image->Release();
  stream->Release();
  // This test took no use itself, so a null factory shows that ImageFromStream gave back its own.
  EXPECT_EQ(GetImagingFactory(), nullptr);
  EXPECT_EQ(ImageFromStream(nullptr), nullptr);
}

}  // namespace
