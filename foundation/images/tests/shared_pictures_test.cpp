/*
 * Checks that SharedPictures decodes a file once for each scale, hands out the same picture while
 * it is held, and lets go of it with its last holder. A file changed on disk is decoded anew,
 * except inside a LookupScope, which keeps its first answer for each name. The tests write small
 * targas and compare pointers, sizes and HeldCount.
 */
#include <gtest/gtest.h>

#include "foundation/images/shared_pictures.h"
#include "picture_files.h"

namespace {

// A w × h 24-bit targa of one grey level.
Bytes GreyTarga(int w, int h, std::uint8_t level) {
  Bytes file = TargaHeader(2, w, h, 24, 0);
  file.resize(file.size() + static_cast<std::size_t>(w * h * 3), level);
  return file;
}

TEST(SharedPictures, OneDecodePerFileAndScaleWhileHeld) {
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_a.tga", GreyTarga(4, 3, 9)));
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_b.tga", GreyTarga(2, 2, 9)));
  // Counts are compared with this start value, so pictures held elsewhere do not disturb the test.
  const std::size_t before = SharedPictures::HeldCount();
  {
    const auto first = SharedPictures::Get(u"\\shared_a.tga");
    const auto second = SharedPictures::Get(u"\\shared_a.tga");
    const auto other = SharedPictures::Get(u"\\shared_b.tga");
    const auto doubled = SharedPictures::Get(u"\\shared_a.tga", 2.0);
    ASSERT_TRUE(first && other && doubled);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(first.get(), other.get());
    EXPECT_NE(first.get(), doubled.get());
    EXPECT_EQ(first->Width(), 4);
    EXPECT_EQ(doubled->Width(), 8);
    // Four requests but three pictures: the second shares the first, while the doubled one counts
    // separately.
    EXPECT_EQ(SharedPictures::HeldCount(), before + 3);
  }
  // Nobody holds them any more: all freed.
  EXPECT_EQ(SharedPictures::HeldCount(), before);
}

TEST(SharedPictures, AFileReplacedOnDiskIsDecodedAfresh) {
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_c.tga", GreyTarga(3, 3, 9)));
  const auto old = SharedPictures::Get(u"\\shared_c.tga");
  ASSERT_TRUE(old);
  // The length changes too, from 18 + 27 to 18 + 30 bytes, so the two files differ even if their
  // write times are equal.
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_c.tga", GreyTarga(5, 2, 9)));
  const auto fresh = SharedPictures::Get(u"\\shared_c.tga");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Width(), 5);
  EXPECT_EQ(old->Width(), 3);  // a holder of the old picture keeps it intact
}

// Within a scope a file is looked at once: a replacement (or a file that appears) shows from the
// next scope on, and nothing held is ever changed under its holders.
TEST(SharedPictures, AScopeLooksAtEachFileOnceAndTheNextScopeSeesChanges) {
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_d.tga", GreyTarga(3, 3, 9)));
  SharedPictures::Picture first;
  {
    const SharedPictures::LookupScope scope;
    first = SharedPictures::Get(u"\\shared_d.tga");
    ASSERT_TRUE(first);
    // A miss is remembered as well: the file written below stays unseen until the scope ends.
    EXPECT_FALSE(SharedPictures::Get(u"\\shared_e.tga"));
    ASSERT_TRUE(WriteDeviceFile(u"\\shared_d.tga", GreyTarga(5, 2, 9)));
    ASSERT_TRUE(WriteDeviceFile(u"\\shared_e.tga", GreyTarga(2, 2, 9)));
    {
      // A nested scope joins the outer one and does not look at the files again, and its end does
      // not make the outer scope forget.
      const SharedPictures::LookupScope inner;
      EXPECT_EQ(SharedPictures::Get(u"\\shared_d.tga").get(), first.get());
      EXPECT_FALSE(SharedPictures::Get(u"\\shared_e.tga"));
    }
    EXPECT_EQ(SharedPictures::Get(u"\\shared_d.tga").get(), first.get());
  }
  const auto fresh = SharedPictures::Get(u"\\shared_d.tga");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->Width(), 5);
  EXPECT_EQ(first->Width(), 3);
  EXPECT_TRUE(SharedPictures::Get(u"\\shared_e.tga"));
}

TEST(SharedPictures, MissingOrUnreadableFilesGiveNothing) {
  // A colour-mapped targa, which the reader refuses; the count at the end shows that a failed
  // request leaves nothing held.
  ASSERT_TRUE(WriteDeviceFile(u"\\shared_bad.tga", TargaHeader(1, 2, 2, 8, 0, 0, 2, 24)));
  const std::size_t before = SharedPictures::HeldCount();
  EXPECT_FALSE(SharedPictures::Get(u""));
  EXPECT_FALSE(SharedPictures::Get(u"\\no_such_picture.tga"));
  EXPECT_FALSE(SharedPictures::Get(u"\\shared_bad.tga"));
  EXPECT_FALSE(SharedPictures::Get(u"\\"));
  EXPECT_EQ(SharedPictures::HeldCount(), before);
}

}  // namespace
