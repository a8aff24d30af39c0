// The device server's socket protocol: frames survive the trip with their descriptors, and
// nothing malformed gets past the readers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "gwes/remote/wire.h"
#include "gwes/screen/surface.h"

namespace ce::gwes {
namespace {

using wire::Kind;

// Two connected stream ends held by UniqueFd, so both close when a test returns early from a
// failed ASSERT.
struct SocketPair {
  SocketPair() {
    int fds[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    a = UniqueFd(fds[0]);
    b = UniqueFd(fds[1]);
  }
  UniqueFd a, b;
};

// Builds the 12 header bytes by hand at offsets 0, 4, 6 and 8, because EncodeFrame takes a Kind
// and writes a descriptor count of zero, which leaves no way to form the broken headers needed
// here.
std::vector<std::uint8_t> Header(std::uint32_t size, std::uint16_t kind, std::uint16_t fds, std::uint32_t seq) {
  std::vector<std::uint8_t> bytes(12);
  std::memcpy(bytes.data(), &size, 4);
  std::memcpy(bytes.data() + 4, &kind, 2);
  std::memcpy(bytes.data() + 6, &fds, 2);
  std::memcpy(bytes.data() + 8, &seq, 4);
  return bytes;
}

// Sends and receives on one thread, which works because the small frame fits in the socket buffer.
// The reads must follow the order of the writes, as the payload holds no field names or types.
TEST(Wire, FrameCarriesPayloadAndDescriptor) {
  SocketPair pair;
  wire::Writer w;
  w.U32(7).Text(u"HHTaskbar").Bytes(std::vector<std::uint8_t>{1, 2, 3}).U64(0x1122334455667788ull);
  UniqueFd memory(::memfd_create("t", MFD_CLOEXEC));
  ASSERT_TRUE(wire::SendFrame(pair.a.get(), Kind::kSurface, 42, w.data(), memory.get()));
  auto frame = wire::ReceiveFrame(pair.b.get());
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->kind, Kind::kSurface);
  EXPECT_EQ(frame->seq, 42u);
  EXPECT_TRUE(frame->fd);
  // The reader only views the payload, so the frame has to outlive it.
  wire::Reader r(frame->payload);
  EXPECT_EQ(r.U32(), 7u);
  EXPECT_EQ(r.Text(), u"HHTaskbar");
  const auto bytes = r.Bytes(16);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  EXPECT_EQ(r.U64(), 0x1122334455667788ull);
  EXPECT_FALSE(r.Failed());
}

// A tray record whose icon says it is `side` pixels square and brings `bytes` bytes.
std::vector<std::uint8_t> TrayPayload(std::uint32_t side, std::size_t bytes) {
  wire::TrayRecord record;
  record.side = side;
  record.icon.assign(bytes, 0x5A);
  wire::Writer w;
  w.Tray(record);
  return w.data();
}

// Covers both ways a read can fail: the data runs out, or a length prefix exceeds its limit before
// its data is looked at.
TEST(Wire, ReaderFailsOnEveryOverrunAndStaysFailed) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> payload;
    std::function<bool(wire::Reader&)> read;  // true when the read succeeded
  };
  // The byte lists are little-endian. Five text units need 10 bytes but 2 follow; 0xFFFF is 65535
  // units against a limit of 1024; the cut record yields id 1 and pid 2, then has nothing for the
  // thread id. The short icon has 30 bytes where side 4 needs 4 * 4 * 2 = 32.
  const Case cases[] = {
      {"short integer", {1, 2, 3}, [](wire::Reader& r) { return r.U32().has_value(); }},
      {"text longer than its payload", {5, 0, 0, 0, 'a', 0}, [](wire::Reader& r) { return r.Text().has_value(); }},
      {"text over the limit", {0xFF, 0xFF, 0, 0}, [](wire::Reader& r) { return r.Text().has_value(); }},
      {"bytes longer than allowed", {17, 0, 0, 0}, [](wire::Reader& r) { return r.Bytes(16).has_value(); }},
      {"record cut short", {1, 0, 0, 0, 2, 0, 0, 0}, [](wire::Reader& r) { return r.Top().has_value(); }},
      {"tray icon smaller than its side", TrayPayload(4, 4 * 4 * 2 - 2),
       [](wire::Reader& r) { return r.Tray().has_value(); }},
      {"tray icon wider than the limit", TrayPayload(wire::kMaxTrayIconSide + 1, 0),
       [](wire::Reader& r) { return r.Tray().has_value(); }},
  };
  for (const Case& c : cases) {
    wire::Reader r(c.payload);
    EXPECT_FALSE(c.read(r)) << c.name;
    EXPECT_TRUE(r.Failed()) << c.name;
    EXPECT_FALSE(r.U32()) << c.name;  // nothing after a failure
  }
}

// The accepted counterpart of the 30-byte icon above: exactly 32 bytes for side 4 pass the size
// check.
TEST(Wire, TrayRecordKeepsItsIconWhole) {
  const auto payload = TrayPayload(4, 4 * 4 * 2);
  wire::Reader r(payload);
  const auto record = r.Tray();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->side, 4u);
  EXPECT_EQ(record->icon, std::vector<std::uint8_t>(4 * 4 * 2, 0x5A));
  EXPECT_FALSE(r.Failed());
}

// Each case is one complete 12-byte header, so a refusal comes from its contents and not from
// missing bytes.
TEST(Wire, AssemblerRejectsBrokenHeaders) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // Kind 10 is a known one, which leaves the size or the count as the only fault in those cases.
  // The last header parses well and its empty payload is complete; it fails only when the promised
  // descriptor is taken from an empty queue.
  const Case cases[] = {
      {"payload over the limit", Header(wire::kMaxPayload + 1, 10, 0, 1)},
      {"unknown kind", Header(0, 999, 0, 1)},
      {"two descriptors", Header(0, 10, 2, 1)},
      {"descriptor promised, none sent", Header(0, 24, 1, 1)},
  };
  for (const Case& c : cases) {
    SocketPair pair;
    ASSERT_EQ(::write(pair.a.get(), c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    wire::FrameAssembler assembler;
    // Reading succeeds even for these bytes, because headers are parsed in Next and not in
    // ReadFrom.
    ASSERT_TRUE(assembler.ReadFrom(pair.b.get())) << c.name;
    EXPECT_FALSE(assembler.Next()) << c.name;
    EXPECT_TRUE(assembler.Broken()) << c.name;
  }
}

// A partial frame must leave the assembler usable: no frame yet, but not broken either.
TEST(Wire, AssemblerWaitsForWholeFrames) {
  SocketPair pair;
  wire::Writer w;
  w.U32(5).U32(6);
  const auto frame = wire::EncodeFrame(Kind::kDamage, 0, w.data());
  wire::FrameAssembler assembler;
  // Seven bytes end inside the 12-byte header. The second write brings the other 13 of the 20
  // bytes, 12 of header and 8 of payload.
  ASSERT_EQ(::write(pair.a.get(), frame.data(), 7), 7);
  ASSERT_TRUE(assembler.ReadFrom(pair.b.get()));
  EXPECT_FALSE(assembler.Next());
  EXPECT_FALSE(assembler.Broken());
  ASSERT_EQ(::write(pair.a.get(), frame.data() + 7, frame.size() - 7), static_cast<ssize_t>(frame.size() - 7));
  ASSERT_TRUE(assembler.ReadFrom(pair.b.get()));
  const auto whole = assembler.Next();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->kind, Kind::kDamage);
  EXPECT_EQ(whole->payload.size(), 8u);
}

TEST(SharedSurface, MapsOnlySealedFilesBigEnough) {
  Surface shared(10, 4, Surface::Memory::kShared);
  shared.Fill(shared.Bounds(), 0x1234);
  // F_DUPFD_CLOEXEC makes a second descriptor for the same memory, separate from the one the
  // surface holds.
  const auto mapped = Surface::Map(::fcntl(shared.SharedFd(), F_DUPFD_CLOEXEC, 0), 10, 4, shared.stride(), false);
  ASSERT_TRUE(mapped);
  // The last pixel of the last row shows that the mapping reaches the far end of the image.
  EXPECT_EQ(mapped->PixelAt(9, 3), 0x1234);

  EXPECT_FALSE(Surface::Map(::fcntl(shared.SharedFd(), F_DUPFD_CLOEXEC, 0), 10, 5, shared.stride(), false))
      << "larger than the file";
  EXPECT_FALSE(Surface::Map(::fcntl(shared.SharedFd(), F_DUPFD_CLOEXEC, 0), 10, 4, 4, false)) << "wrong stride";
  // Without MFD_ALLOW_SEALING no shrink seal can be put on this file. Touching mapped pages beyond
  // the end of a shrunk file raises SIGBUS, so size alone is not enough.
  const int unsealed = ::memfd_create("unsealed", MFD_CLOEXEC);
  ASSERT_EQ(::ftruncate(unsealed, 4096), 0);
  EXPECT_FALSE(Surface::Map(unsealed, 10, 4, shared.stride(), false)) << "could shrink under the reader";
}

}  // namespace
}  // namespace ce::gwes
