/*
 * Checks that the in-memory IStream grows, seeks, clones and copies as COM callers expect, whether
 * it comes from CreateStreamOnHGlobal or CreateMemoryStream. Reads and writes share one position
 * per stream, so a test has to seek back before it can read what it wrote. The bytes themselves
 * are shared between clones.
 */
#include <gtest/gtest.h>

#include <string>

#include "kernel/com/com_owner.h"
#include "imaging/memory_stream.h"

namespace ce {
namespace {

using ce::Owned;

LARGE_INTEGER Offset(LONGLONG value) {
  LARGE_INTEGER offset;
  offset.QuadPart = value;
  return offset;
}

// Read reports S_OK even when fewer bytes remain, so the count alone shows the end. The buffer is
// cut to that count, and at the end the result is an empty string.
std::string ReadAll(IStream* stream, ULONG most) {
  std::string text(most, '\0');
  ULONG read = 0;
  EXPECT_EQ(stream->Read(text.data(), most, &read), S_OK);
  text.resize(read);
  return text;
}

TEST(MemoryStream, WritesGrowAndReadsStopAtTheEnd) {
  Owned<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("picture", 7, &written), S_OK);
  EXPECT_EQ(written, 7u);
  ULARGE_INTEGER position{};
  ASSERT_EQ(stream->Seek(Offset(2), STREAM_SEEK_SET, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 2u);
  EXPECT_EQ(ReadAll(stream.get(), 100), "cture");
  EXPECT_EQ(ReadAll(stream.get(), 100), "");
  STATSTG stat{};
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.type, STGTY_STREAM);
  EXPECT_EQ(stat.cbSize.QuadPart, 7u);
}

TEST(MemoryStream, SeekBeforeTheStartIsRefusedAndPastTheEndFillsWithZeros) {
  const std::uint8_t bytes[] = {1, 2, 3};
  Owned<IStream> stream(CreateMemoryStream(bytes));
  // The end is at 3, so this would give position -1.
  EXPECT_EQ(stream->Seek(Offset(-4), STREAM_SEEK_END, nullptr), STG_E_INVALIDFUNCTION);
  // Moving past the end is allowed. The write at 5 then fills bytes 3 and 4 with zeros and makes
  // the stream 6 bytes long.
  EXPECT_EQ(stream->Seek(Offset(5), STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(stream->Write("x", 1, nullptr), S_OK);
  ASSERT_EQ(stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
  // The explicit length is needed, because the text contains zero bytes that would end it early.
  EXPECT_EQ(ReadAll(stream.get(), 10), std::string("\1\2\3\0\0x", 6));
  // 7 is not one of the three seek origins.
  EXPECT_EQ(stream->Seek(Offset(0), 7, nullptr), STG_E_INVALIDFUNCTION);
}

TEST(MemoryStream, ClonesShareBytesAndKeepTheirOwnPosition) {
  const std::uint8_t bytes[] = {'a', 'b', 'c', 'd'};
  Owned<IStream> stream(CreateMemoryStream(bytes));
  EXPECT_EQ(ReadAll(stream.get(), 1), "a");
  Owned<IStream> clone;
  // The clone starts at the original's current position, 1, so both read "bc" independently.
  ASSERT_EQ(stream->Clone(clone.out()), S_OK);
  EXPECT_EQ(ReadAll(stream.get(), 2), "bc");
  EXPECT_EQ(ReadAll(clone.get(), 2), "bc");
  ULARGE_INTEGER size{};
  size.QuadPart = 2;
  // Shrinking through the clone cuts the shared bytes to "ab". The original stands at 3, now past
  // the end, and reads nothing.
  ASSERT_EQ(clone->SetSize(size), S_OK);
  EXPECT_EQ(ReadAll(stream.get(), 2), "");
}

TEST(MemoryStream, CopyToMovesBytesIntoAnotherStream) {
  const std::uint8_t bytes[] = {'h', 'e', 'l', 'l', 'o'};
  Owned<IStream> source(CreateMemoryStream(bytes));
  Owned<IStream> target(CreateMemoryStream());
  ULARGE_INTEGER count{}, read{}, written{};
  count.QuadPart = 3;
  // Copying starts at the source's position and advances both streams: the source has "lo" left,
  // and the target must be rewound before it is read.
  ASSERT_EQ(source->CopyTo(target.get(), count, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 3u);
  EXPECT_EQ(written.QuadPart, 3u);
  ASSERT_EQ(target->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
  EXPECT_EQ(ReadAll(target.get(), 10), "hel");
  EXPECT_EQ(ReadAll(source.get(), 10), "lo");
}

TEST(MemoryStream, OnlyANullGlobalIsAccepted) {
  Owned<IStream> stream;
  int block = 0;
  // Any non-null address serves here, and the refused call must leave the owner empty.
  EXPECT_EQ(CreateStreamOnHGlobal(&block, TRUE, stream.out()), E_INVALIDARG);
  EXPECT_FALSE(stream);
  Owned<ISequentialStream> sequential;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, stream.out()), S_OK);
  EXPECT_EQ(stream->QueryInterface(IID_ISequentialStream, sequential.out_void()), S_OK);
}

}  // namespace
}  // namespace ce
