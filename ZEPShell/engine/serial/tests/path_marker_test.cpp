/*
 * Checks how a path changes between memory and bytes: the writer swaps a leading theme folder for
 * a marker, and the reader swaps the marker for its own base path. Two helpers push a single
 * string through a writer or a reader, while the last two tests build whole payloads with
 * BuildPayload, where the changed length moves the field that follows. Files are put on the device
 * first, because the writer shortens a path only when its file exists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device_files.h"
#include "engine/serial/serial_file.h"
#include "engine/serial/serial_reader.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"

namespace {

Bytes WriteOne(std::u16string& text, const std::u16string& base) {
  // 64 bytes hold the longest string used here, 4 + 2 * 21 = 46 bytes. The unused tail is cut off
  // by Written(), or it would break the comparison.
  Bytes out(64, 0);
  SerialWriter writer(out.data(), 64, base);
  writer.SerializeString(text);
  out.resize(static_cast<std::size_t>(writer.Written()));
  return out;
}

std::u16string ReadOne(const Bytes& data, const std::u16string& base) {
  SerialReader reader(data.data(), static_cast<std::int64_t>(data.size()), base);
  std::u16string text;
  reader.SerializeString(text);
  return text;
}

TEST(PathMarkerTest, ExistingPathUnderTheThemeIsStoredRelative) {
  PutFile(u"\\Themes\\Blue\\a.png", {1});
  std::u16string path = u"\\themes\\BLUE\\a.png";
  EXPECT_EQ(WriteOne(path, u"\\Themes\\Blue\\"), WireString("[Path]\\a.png"));
  // Writing must leave the caller's string alone: the marker belongs to the bytes, not to the path
  // in memory.
  EXPECT_EQ(path, u"\\themes\\BLUE\\a.png");
}

TEST(PathMarkerTest, MissingOrOutsidePathsAreStoredAsTheyAre) {
  PutFile(u"\\Other\\b.png", {1});
  std::u16string missing = u"\\Themes\\Blue\\gone.png";
  std::u16string outside = u"\\Other\\b.png";
  EXPECT_EQ(WriteOne(missing, u"\\Themes\\Blue\\"), WireString("\\Themes\\Blue\\gone.png"));
  EXPECT_EQ(WriteOne(outside, u"\\Themes\\Blue\\"), WireString("\\Other\\b.png"));
  // An empty base matches no folder, so the path stays whole although the file exists.
  EXPECT_EQ(WriteOne(outside, u""), WireString("\\Other\\b.png"));
}

TEST(PathMarkerTest, ReaderTakesBothMarkersToTheBasePath) {
  EXPECT_EQ(ReadOne(WireString("[Path2]\\x.png"), u"\\Storage Card\\T\\"), u"\\Storage Card\\T\\x.png");
  EXPECT_EQ(ReadOne(WireString("[Path]\\x.png"), u"\\Storage Card\\T\\"), u"\\Storage Card\\T\\x.png");
  // The marker is matched with its case, unlike the folder when writing.
  EXPECT_EQ(ReadOne(WireString("[path]\\x.png"), u"\\T\\"), u"[path]\\x.png");
  // The separator after the marker goes with it, so an empty base leaves a bare file name.
  EXPECT_EQ(ReadOne(WireString("[Path]\\x.png"), u""), u"x.png");
  EXPECT_EQ(ReadOne(WireString("a[Path]\\x.png"), u"\\T\\"), u"a[Path]\\x.png");
}

// The file's length word is the count before markers, so a marker that shortens a path leaves
// zero filler behind the last field.
TEST(PathMarkerTest, ShortenedPayloadKeepsTheSizersLengthWithZeroFiller) {
  PutFile(u"\\Themes\\LongName\\p.png", {1});
  std::u16string path = u"\\Themes\\LongName\\p.png";  // 22 characters
  std::int32_t after = 5;
  const SerialBytes payload = BuildPayload(
      [&](ISerializer* s) {
        s->SerializeString(path);
        s->SerializeInt(after);
      },
      u"\\Themes\\LongName\\");
  const Bytes expected = Concat({WireString("[Path]\\p.png"), Int32(5), Bytes(2 * (22 - 12), 0)});
  // The path counts 4 + 2 * 22 = 48 bytes and the int 4, so 52. The marker form fills 4 + 24 + 4 =
  // 32, and the last 20 stay zero.
  ASSERT_EQ(payload.size(), 4 + 44 + 4u);
  EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t*>(payload.data()),
                  reinterpret_cast<const std::uint8_t*>(payload.data()) + payload.size()),
            expected);
}

// A theme folder shorter than the marker lengthens the path; the payload grows so that the
// field after it is still there.
TEST(PathMarkerTest, LengthenedPayloadGrowsInsteadOfCuttingTheRecord) {
  PutFile(u"\\T\\p.png", {1});
  std::u16string path = u"\\T\\p.png";
  std::int32_t after = 5;
  const auto visit = [&](ISerializer* s) {
    s->SerializeString(path);
    s->SerializeInt(after);
  };
  const SerialBytes payload = BuildPayload(visit, u"\\T\\");
  const Bytes expected = Concat({WireString("[Path]\\p.png"), Int32(5)});
  // The 8 characters in memory would give 4 + 16 + 4 = 24 bytes, but the 12 of the marker form
  // need 32.
  ASSERT_EQ(payload.size(), expected.size());
  EXPECT_EQ(std::memcmp(payload.data(), expected.data(), expected.size()), 0);
  EXPECT_EQ(path, u"\\T\\p.png");

  path.clear();
  after = 0;
  // Another base moves the path to that folder, and the int behind it shows that the string
  // consumed exactly its own bytes.
  SerialReader reader(payload.data(), static_cast<std::int64_t>(payload.size()), u"\\Other\\");
  visit(&reader);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(path, u"\\Other\\p.png");
  EXPECT_EQ(after, 5);
}

}  // namespace
