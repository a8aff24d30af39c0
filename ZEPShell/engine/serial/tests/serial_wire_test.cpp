/*
 * Checks the byte format itself, field by field, and how the reader and writer behave at the end
 * of their data. A template helper runs the same visit through a sizer and then a writer, so the
 * counted size and the bytes written are held against each other. Expected bytes are spelled out
 * with the helpers of wire_bytes.h, which keeps a shared error in reader and writer from going
 * unseen. The later tests use short or false records, where failure is sticky and the values left
 * behind matter.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <windows.h>

#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"
#include "wire_bytes.h"

namespace {

// Runs `visit` through a sizer and a writer of exactly the counted size, as a save does.
template <class Visit>
Bytes Write(Visit visit, const std::u16string& base = u"") {
  // The visit runs twice, so it must give the same fields both times. Count and Written() agree as
  // long as no path is swapped for a marker of another length.
  SerialSizer sizer;
  visit(sizer);
  Bytes out(static_cast<std::size_t>(sizer.count));
  SerialWriter writer(out.data(), sizer.count, base);
  visit(writer);
  EXPECT_FALSE(writer.Failed());
  EXPECT_EQ(writer.Written(), sizer.count);
  return out;
}

TEST(SerialWireTest, IntsAreFourBytesLowFirst) {
  std::int32_t value = 258;
  std::int32_t negative = -2;
  EXPECT_EQ(Write([&](ISerializer& s) {
              s.SerializeInt(value);
              // Negative values go in two's complement: -2 is 0xFFFFFFFE, so its low byte FE comes
              // first.
              s.SerializeInt(negative);
            }),
            Concat({{0x02, 0x01, 0x00, 0x00}, {0xFE, 0xFF, 0xFF, 0xFF}}));
}

TEST(SerialWireTest, StringsAreCountThenUnits) {
  std::u16string abc = u"abc";
  std::u16string empty;
  // The count is in UTF-16 units, not bytes: these two characters are one unit each, giving a
  // count of 2 and 4 bytes.
  std::u16string wide = u"\u00e9\u20ac";
  EXPECT_EQ(Write([&](ISerializer& s) { s.SerializeString(abc); }),
            (Bytes{0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
  EXPECT_EQ(Write([&](ISerializer& s) { s.SerializeString(empty); }), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Write([&](ISerializer& s) { s.SerializeString(wide); }),
            (Bytes{0x02, 0, 0, 0, 0xE9, 0x00, 0xAC, 0x20}));
}

TEST(SerialWireTest, StringListsAreCountThenStrings) {
  StringList empty;
  StringList two{u"a", u"bc"};
  EXPECT_EQ(Write([&](ISerializer& s) { s.SerializeStringList(empty); }), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(Write([&](ISerializer& s) { s.SerializeStringList(two); }),
            Concat({Int32(2), WireString("a"), WireString("bc")}));
}

TEST(SerialWireTest, BytesBoolsAndBlocksGoAsTheyAre) {
  std::uint8_t byte = 0xAB;
  bool flag = true;
  std::array<std::uint8_t, 3> block{1, 2, 3};
  // None of the three carries a count, so the reader must already know the block's length.
  EXPECT_EQ(Write([&](ISerializer& s) {
              s.SerializeByte(byte);
              s.SerializeBool(flag);
              s.SerializeBlock(3, block.data());
            }),
            (Bytes{0xAB, 0x01, 1, 2, 3}));
}

TEST(SerialWireTest, ReaderTakesBackWhatTheTablesSay) {
  // The single byte leaves the list's count at offset 15 (4 + 10 + 1), so ints must also be read
  // where they are not aligned to four bytes.
  const Bytes data = Concat({Int32(258), WireString("abc"), {0x7F}, Int32(2), WireString("x"), WireString("")});
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"");
  std::int32_t number = 0;
  std::u16string text;
  std::uint8_t byte = 0;
  StringList list;
  reader.SerializeInt(number);
  reader.SerializeString(text);
  reader.SerializeByte(byte);
  reader.SerializeStringList(list);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(number, 258);
  EXPECT_EQ(text, u"abc");
  EXPECT_EQ(byte, 0x7F);
  EXPECT_EQ(list, (StringList{u"x", u""}));
  EXPECT_EQ(reader.Consumed(), static_cast<std::int64_t>(data.size()));
}

TEST(SerialWireTest, StringEndsAtItsFirstZeroUnitButConsumesItsCount) {
  const Bytes data = Concat({Int32(3), {0x61, 0x00, 0x00, 0x00, 0x62, 0x00}, Int32(7)});
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"");
  std::u16string text;
  std::int32_t after = 0;
  reader.SerializeString(text);
  EXPECT_EQ(text, u"a");
  // The count of 3 rules, not the text that was kept: 4 + 2 * 3 = 10 bytes are consumed, which
  // puts the next read on the 7.
  EXPECT_EQ(reader.Consumed(), 10);
  reader.SerializeInt(after);
  EXPECT_EQ(after, 7);
}

TEST(SerialWireTest, ReaderThatRunsOutFailsForGoodAndKeepsDestinations) {
  const Bytes data{1, 0, 0, 0, 9, 9};
  SerialReader reader(data.data(), 6, u"");
  std::int32_t first = -1, second = -1, third = -1;
  reader.SerializeInt(first);
  EXPECT_FALSE(reader.Failed());
  // The first int took 4 of the 6 bytes, and the 2 left are too few for another.
  reader.SerializeInt(second);
  EXPECT_TRUE(reader.Failed());
  std::uint8_t byte = 0x55;
  reader.SerializeByte(byte);  // the two bytes are there, but the flag is sticky
  reader.SerializeInt(third);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, -1);
  EXPECT_EQ(third, -1);
  EXPECT_EQ(byte, 0x55);
}

TEST(SerialWireTest, FailedBlockReadsBackAsZeros) {
  const Bytes data{1, 2};
  SerialReader reader(data.data(), 2, u"");
  std::array<std::uint8_t, 4> block{7, 7, 7, 7};
  reader.SerializeBlock(4, block.data());
  EXPECT_TRUE(reader.Failed());
  // A block differs from the other fields: when it fails, its destination is zeroed in full, and
  // even the 2 bytes that were there are not handed over.
  EXPECT_EQ(block, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
}

struct HostileString {
  const char* name;
  Bytes data;
};

class HostileStringTest : public ::testing::TestWithParam<HostileString> {};

TEST_P(HostileStringTest, IsRefusedAndLeavesTheString) {
  const Bytes& data = GetParam().data;
  // The base is not empty, so the test would also notice a refused string that was given the base
  // path.
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"\\T\\");
  std::u16string text = u"kept";
  reader.SerializeString(text);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(text, u"kept");
}

// Each record lacks bytes its count asks for or has no valid count. LargestInt doubled to bytes
// would not fit 32 bits; HalfUnitMissing needs 4 bytes and has 3; OneBeyond needs 6 and has 4.
INSTANTIATE_TEST_SUITE_P(
    Records, HostileStringTest,
    ::testing::Values(HostileString{"Negative", Concat({Int32(0xFFFFFFFF), Units("ab")})},
                      HostileString{"LargestInt", Concat({Int32(0x7FFFFFFF), Units("ab")})},
                      HostileString{"HalfUnitMissing", Concat({Int32(2), {0x61, 0x00, 0x62}})},
                      HostileString{"CountCut", Bytes{0x03, 0x00}},
                      HostileString{"OneBeyond", Concat({Int32(3), Units("ab")})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SerialWireTest, StringListAppendsToWhatTheListHolds) {
  const Bytes data = Concat({Int32(1), WireString("c")});
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"");
  // Reading does not empty the list first, so a caller who wants to replace its strings must clear
  // it before.
  StringList list{u"a", u"b"};
  reader.SerializeStringList(list);
  EXPECT_EQ(list, (StringList{u"a", u"b", u"c"}));
}

TEST(SerialWireTest, StringListWithHostileCountStopsAtTheFirstMissingString) {
  // The count promises 2^31 - 1 strings and two follow. The loop must end at the first failed
  // read, or it would go on appending empty strings until memory runs out.
  const Bytes data = Concat({Int32(0x7FFFFFFF), WireString("x"), WireString("y")});
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), u"");
  StringList list;
  reader.SerializeStringList(list);
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(list, (StringList{u"x", u"y"}));
}

TEST(SerialWireTest, StringListWithoutCountAppendsNothing) {
  // Half a count is no count: the list must stay as it was, without a string made from the
  // leftover bytes.
  const Bytes data{0x01, 0x00};
  SerialReader reader(data.data(), 2, u"");
  StringList list{u"a"};
  reader.SerializeStringList(list);
  EXPECT_EQ(list, (StringList{u"a"}));
}

TEST(SerialWireTest, WriterNeverPassesItsCapacity) {
  std::array<std::uint8_t, 12> buffer;
  buffer.fill(0xEE);
  // The writer is told 9 of the 12 bytes, so a write past its capacity would show in the 0xEE
  // filling without leaving the array.
  SerialWriter writer(buffer.data(), 9, u"");
  std::int32_t value = 0x01020304;
  std::u16string text = u"abc";
  writer.SerializeInt(value);
  writer.SerializeString(text);  // the count fits, the units do not
  EXPECT_TRUE(writer.Failed());
  writer.SerializeInt(value);
  // The int and the string's count make 8 bytes; the units need 6 more and 1 is left. Nothing of
  // them is written, not even into that ninth byte, and the int after the failure adds nothing.
  EXPECT_EQ(writer.Written(), 8);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 8), Concat({Int32(0x01020304), Int32(3)}));
  EXPECT_EQ(Bytes(buffer.begin() + 8, buffer.end()), (Bytes{0xEE, 0xEE, 0xEE, 0xEE}));
}

}  // namespace
