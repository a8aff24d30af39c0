/*
 * Checks which entry ReadIcon picks from an icon file, and that it returns nothing when the
 * numbers in a file do not fit its own bytes. IconFile builds sound files; the refusal test mostly
 * damages one field in a copy of such a file, so that each refusal has a single cause.
 */
#include <gtest/gtest.h>

#include "foundation/images/icon_reader.h"
#include "picture_files.h"

namespace {

struct Choice {
  const char* what;
  std::vector<IconImage> images;
  int wanted;
  int width;
  bool opaque;  // the chosen entry had 32-bit pixels
};

// Order matters: 16 px at 32 bits followed by 32 px at 8 bits gives the 32, the reverse order
// gives the 16. A later entry that fits thus takes over when it is wider or has more bits.
TEST(IconReader, ChoosesTheEntryForTheWantedWidth) {
  const Choice cases[] = {
      {"32 px at 8 bits", {{16, 32, 0xFF0000FF}, {32, 8}, {48, 32, 0xFF0000FF}}, 32, 32, false},
      {"32 px at 32 bits", {{16, 32, 0xFF0000FF}, {32, 32, 0xFF0000FF}, {48, 32, 0xFF0000FF}}, 32, 32, true},
      {"more bits replace a wider choice", {{32, 8}, {16, 32, 0xFF0000FF}}, 32, 16, true},
      {"none fits: the first", {{48, 32, 0xFF0000FF}, {64, 32, 0xFF0000FF}}, 16, 48, true},
  };
  for (const Choice& c : cases) {
    const auto picture = ReadIcon(IconFile(c.images), c.wanted);
    ASSERT_TRUE(picture) << c.what;
    EXPECT_EQ(picture->width, c.width) << c.what;
    EXPECT_EQ(picture->height, c.width) << c.what;
    EXPECT_TRUE(picture->hasAlpha);
    // IconFile gives 8-bit entries an all-zero palette, so blue and alpha come out as 0.
    EXPECT_EQ(picture->bgra[3], c.opaque ? 0xFF : 0x00) << c.what;
    EXPECT_EQ(picture->bgra[0], c.opaque ? 0xFF : 0x00) << c.what;
  }
}

TEST(IconReader, RefusesEntriesOutsideTheFile) {
  const Bytes good = IconFile({{16, 32, 0xFF00FF00}});
  ASSERT_TRUE(ReadIcon(good, 32));

  Bytes truncated = good;
  truncated.resize(truncated.size() - 100);
  EXPECT_FALSE(ReadIcon(truncated, 32)) << "data size past the end";

  Bytes offset = good;
  // The directory entry starts at byte 6 and keeps its data offset in bytes 12 to 15, so 22
  // becomes 0x7F0000FF.
  offset[6 + 12] = 0xFF;
  offset[6 + 15] = 0x7F;
  EXPECT_FALSE(ReadIcon(offset, 32)) << "offset past the end";

  Bytes count = good;
  // 255 entries would need 6 + 16 * 255 = 4086 bytes; this file has 1150.
  count[4] = 0xFF;
  EXPECT_FALSE(ReadIcon(count, 32)) << "more entries than the file holds";

  Bytes header = good;
  header[22] = 0xFF;  // header size of the only entry's data
  header[23] = 0xFF;
  EXPECT_FALSE(ReadIcon(header, 32)) << "header larger than its data";

  Bytes huge = good;
  huge[22 + 4 + 2] = 0x7F;  // width 0x7F0010
  EXPECT_FALSE(ReadIcon(huge, 0x7FFFFFFF)) << "beyond a sane size";

  Bytes rows = good;
  rows[22 + 8] = 0x40;  // height 64: twice the rows the data holds
  EXPECT_FALSE(ReadIcon(rows, 32)) << "rows past the data";

  EXPECT_FALSE(ReadIcon(Bytes{0, 0, 1, 0}, 32)) << "short directory";
  EXPECT_FALSE(ReadIcon(Bytes{0, 0, 1, 0, 0, 0}, 32)) << "no entries";
}

}  // namespace
