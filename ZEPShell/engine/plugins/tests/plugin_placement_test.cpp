/*
 * Checks the placement file format in both directions against bytes put together by hand. The
 * helpers build records without PlacementFileBytes, so a mistake shared by writer and parser would
 * still show. Refused files are listed in one table, each with a text that names it when it fails.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>

#include "engine/plugins/plugin_placement.h"
#include "engine/serial/tests/wire_bytes.h"

namespace {

// The 100-byte name field: the units, a terminator, then whatever follows.
Bytes NameField(std::string_view name, std::uint8_t filler = 0) {
  // The filler goes behind the terminator. A name of up to 49 units keeps its terminator within
  // the 100 bytes; a longer one would lose it to the resize.
  Bytes field = Concat({Units(name), Bytes{0, 0}});
  field.resize(100, filler);
  return field;
}

Bytes Placement(std::string_view name, std::int32_t x, std::int32_t y, std::int32_t colour) {
  // 12 is the block's length: three integers of 4 bytes.
  return Concat({NameField(name), Int32(12), Int32(static_cast<std::uint32_t>(x)), Int32(static_cast<std::uint32_t>(y)),
                 Int32(static_cast<std::uint32_t>(colour))});
}

std::optional<PlacementFile> Parse(const Bytes& bytes) {
  return ParsePlacementFile(std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
}

TEST(PluginPlacementTest, WritesTheNameFieldLengthAndBlockByteForByte) {
  const auto written = PlacementFileBytes(u"Sample", PluginPlacement{.x = 0, .y = 52, .textColor = 0x00FF00});
  const Bytes bytes(reinterpret_cast<const std::uint8_t*>(written.data()),
                    reinterpret_cast<const std::uint8_t*>(written.data()) + written.size());
  EXPECT_EQ(bytes, Placement("Sample", 0, 52, 0x00FF00));
}

TEST(PluginPlacementTest, ReadsANameWithBytesAfterItsTerminatorAndTheWholeBlock) {
  // 0xFFFFFC18 is -1000 and 0xFFFFFFFF is -1 as signed integers. The 0xAB filler would show up in
  // the name if reading went on past the terminator.
  Bytes bytes = Concat({NameField("Weather", 0xAB), Int32(12), Int32(3), Int32(0xFFFFFC18), Int32(0xFFFFFFFF)});
  const auto file = Parse(bytes);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name, u"Weather");
  EXPECT_EQ(file->placement.x, 3);
  EXPECT_EQ(file->placement.y, kUnplaced);
  EXPECT_EQ(file->placement.textColor, kThemeTextColor);
}

TEST(PluginPlacementTest, SkipsFilesOutsideTheFormat) {
  const std::string longest(31, 'a');
  // 31 units are accepted, so the case with one more letter below is refused for its length and
  // not for its letters.
  ASSERT_TRUE(Parse(Placement(longest, 0, 0, 0)));
  // Fills all 50 units with nonzero values, so no terminator is found.
  Bytes unterminated(100, 0x41);
  Bytes cut = Placement("Sample", 0, 10, 0);
  // Leaves 115 of 116 bytes: the length still says 12, but only 11 bytes follow it.
  cut.pop_back();
  // The case with length 16 carries all 16 bytes, so it is refused for the length itself and not
  // for missing data. 0xFFFFFFF4 is -12.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"name field alone", NameField("Sample")},
      {"no terminator in the field", Concat({unterminated, Int32(12), Int32(0), Int32(0), Int32(0)})},
      {"name longer than the item record holds", Placement(longest + "b", 0, 0, 0)},
      {"name with a backslash", Placement("..\\Sample", 0, 0, 0)},
      {"empty name", Placement("", 0, 0, 0)},
      {"block shorter than a placement", Concat({NameField("Sample"), Int32(8), Int32(0), Int32(0)})},
      {"block length longer than a placement", Concat({NameField("Sample"), Int32(16), Int32(0), Int32(0), Int32(0), Int32(0)})},
      {"negative block length", Concat({NameField("Sample"), Int32(0xFFFFFFF4), Int32(0), Int32(0), Int32(0)})},
      {"block cut short", cut},
  };
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.bytes)) << c.what;
}

// Of 40 units 31 are kept. Without the cut the parser would refuse the file, and the saved
// placement would be lost on the next load.
TEST(PluginPlacementTest, CutsANameLongerThanTheRecordOnWriting) {
  const auto written = PlacementFileBytes(std::u16string(40, u'n'), PluginPlacement{});
  const auto file = ParsePlacementFile(written);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name, std::u16string(kPlacementNameUnits, u'n'));
}

}  // namespace
