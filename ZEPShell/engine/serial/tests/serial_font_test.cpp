#include <gtest/gtest.h>

#include <string>

#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"
#include "foundation/fonts/font.h"
#include "wire_bytes.h"

namespace {

// size, style, text colour, shadow colour, then the face as a string.
const Bytes kTahomaRecord = Concat({Int32(9), Int32(0x21), Int32(0x00FFFFFF), Int32(0), WireString("Tahoma")});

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
  EXPECT_EQ(reader.Consumed(), static_cast<std::int64_t>(record.size()));
  EXPECT_LE(std::u16string(font.face).size(), static_cast<std::size_t>(kFontFaceCapacity - 1));
}

TEST(SerialFontTest, CutFontKeepsWhatItHadAndReadsAnEmptyFace) {
  const Bytes record = Concat({Int32(12), Int32(1)});
  Font font = Tahoma();
  SerialReader reader(record.data(), static_cast<std::int64_t>(record.size()), u"");
  reader.SerializeFont(font);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(font.textColor, 0x00FFFFFFu);
  EXPECT_EQ(font.shadowColor, 0u);
}

}  // namespace
