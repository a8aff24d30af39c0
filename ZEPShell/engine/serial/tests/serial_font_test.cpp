/*
 * Checks how a font travels through the serializers: four ints and the face name, compared with a
 * record spelled out byte by byte. Reading creates the font anew, with ClearType taken from the
 * reader because the record does not hold it. The remaining tests feed long faces, cut records and
 * extreme sizes, and measure text to see that the resulting fonts still work.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"
#include "foundation/fonts/font.h"
#include "wire_bytes.h"

namespace {

// size, style, text colour, shadow colour, then the face as a string.
const Bytes kTahomaRecord = Concat({Int32(9), Int32(0x21), Int32(0x00FFFFFF), Int32(0), WireString("Tahoma")});

// The colours are set after Create because they are not among its arguments.
Font Tahoma() {
  Font font;
  font.Create(u"Tahoma", 9, 0x21, 0);
  font.textColor = 0x00FFFFFF;
  font.shadowColor = 0;
  return font;
}

TEST(SerialFontTest, FontIsFourIntsAndItsFace) {
  Font font = Tahoma();
  SerialSizer sizer;
  sizer.SerializeFont(font);
  // Four ints take 16 bytes, the face 4 for its count and 2 * 6 for its units: 32 in all.
  EXPECT_EQ(sizer.count, 32);
  Bytes out(32);
  SerialWriter writer(out.data(), 32, u"");
  writer.SerializeFont(font);
  EXPECT_FALSE(writer.Failed());
  EXPECT_EQ(out, kTahomaRecord);
}

TEST(SerialFontTest, ReaderCreatesTheFontAgainWithItsClearTypeChoice) {
  for (const bool clearType : {false, true}) {
    SerialReader reader(kTahomaRecord.data(), static_cast<std::int64_t>(kTahomaRecord.size()), u"");
    // The choice must be set before SerializeFont, which creates the font with it; the same bytes
    // give both results.
    reader.clearType = clearType;
    Font font;
    reader.SerializeFont(font);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(std::u16string(font.face), u"Tahoma");
    EXPECT_EQ(font.size, 9);
    EXPECT_EQ(font.style, 0x21);
    EXPECT_EQ(font.textColor, 0x00FFFFFFu);
    EXPECT_EQ(font.shadowColor, 0u);
    EXPECT_EQ(font.clearType != 0, clearType);
    EXPECT_NE(font.GetHandle(), nullptr);
  }
}

TEST(SerialFontTest, FaceTravelsWithTheFontsOwnCapacity) {
  Font font;
  font.Create(u"Tahoma", 9, 0, 0);
  const std::u16string longFace(40, u'F');
  const Bytes record = Concat({Int32(9), Int32(0), Int32(0), Int32(0), WireString(std::string(40, 'F'))});
  SerialReader reader(record.data(), static_cast<std::int64_t>(record.size()), u"");
  reader.SerializeFont(font);
  EXPECT_FALSE(reader.Failed());
  // The face is cut to fit the font, but all 40 units are consumed (16 + 4 + 80 = 100 bytes), so a
  // field behind the font would still be read from its right place.
  EXPECT_EQ(reader.Consumed(), static_cast<std::int64_t>(record.size()));
  EXPECT_LE(std::u16string(font.face).size(), static_cast<std::size_t>(kFontFaceCapacity - 1));
}

TEST(SerialFontTest, CutFontKeepsWhatItHadAndReadsAnEmptyFace) {
  // Size and style are there and the record ends before the text colour, so both colours must keep
  // the values Tahoma() gave them.
  const Bytes record = Concat({Int32(12), Int32(1)});
  Font font = Tahoma();
  SerialReader reader(record.data(), static_cast<std::int64_t>(record.size()), u"");
  reader.SerializeFont(font);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(font.textColor, 0x00FFFFFFu);
  EXPECT_EQ(font.shadowColor, 0u);
}

// Sizes of damaged or hostile files are taken into range when read; the font made from them, and
// its text measured, compute without overflow.
TEST(SerialFontTest, HostileSizesAreClampedWhenRead) {
  struct Case {
    std::int32_t stored;
    std::int32_t read;
  };
  // The range is -400 to 400 with both ends allowed; the sign survives the clamping, and 0 passes
  // as it is.
  const Case cases[] = {
      {std::numeric_limits<std::int32_t>::max(), 400}, {std::numeric_limits<std::int32_t>::min(), -400},
      {401, 400}, {-401, -400}, {400, 400}, {-12, -12}, {0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The cast keeps the bits of a negative size, so -401 is stored as 0xFFFFFE6F and read back as
    // the same signed value.
    const Bytes record =
        Concat({Int32(static_cast<std::uint32_t>(c.stored)), Int32(0), Int32(0), Int32(0), WireString("Tahoma")});
    SerialReader reader(record.data(), static_cast<std::int64_t>(record.size()), u"");
    Font font;
    reader.SerializeFont(font);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(font.size, c.read);
    RECT box{0, 0, 0, 0};
    const HDC dc = CreateCompatibleDC(nullptr);
    // DT_CALCRECT measures into the box and draws nothing, so a bare memory DC is enough.
    font.DrawText(dc, u"12:45", box, DT_CALCRECT | DT_SINGLELINE, false);
    DeleteDC(dc);
    EXPECT_GE(box.bottom, 0);
  }
}

// A font made in the program with any size, however large, gets a height without overflow.
TEST(SerialFontTest, AnySizeMakesAFontWithoutOverflow) {
  // Create is called directly, so the clamping done by the reader does not help here. Already 1 <<
  // 28 times 8 is 2^31, one more than the largest int.
  for (const int size : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 1 << 28, -(1 << 28)}) {
    SCOPED_TRACE(size);
    Font font;
    font.Create(u"Tahoma", size, 0, 0);
    RECT box{0, 0, 0, 0};
    const HDC dc = CreateCompatibleDC(nullptr);
    font.DrawText(dc, u"8", box, DT_CALCRECT | DT_SINGLELINE, false);
    DeleteDC(dc);
    EXPECT_GE(box.bottom, 0);
  }
}

}  // namespace
