// The device server's wire format as both ends read it: bytes from a socket assembled into
// frames, and each frame's payload read field by field as the kinds lay them out.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "gwes/remote/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return 0;
  const ce::UniqueFd writer(ends[0]), reader(ends[1]);
  const int room = 1 << 22;
  ::setsockopt(writer.get(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
  ::setsockopt(reader.get(), SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
  std::size_t sent = 0;
  ce::gwes::wire::FrameAssembler frames;
  do {
    const ssize_t wrote = ::send(writer.get(), data + sent, size - sent, MSG_NOSIGNAL);
    if (wrote > 0) sent += static_cast<std::size_t>(wrote);
    if (!frames.ReadFrom(reader.get())) return 0;
    while (auto frame = frames.Next()) {
      ce::gwes::wire::Reader fields(frame->payload);
      fields.U32();
      fields.Top();
      fields.Text();
      fields.Bytes(frame->payload.size());
      fields.U64();
      fields.I32();
    }
  } while (sent < size);
  return 0;
}
