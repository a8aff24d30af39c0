/*
 * Packs typed fields into byte payloads and carries them as framed messages over a Unix stream
 * socket. Writer and Reader mirror each other field by field, so a change to one record layout
 * must be made in both. A blocking peer uses SendFrame and ReceiveFrame, while a polling one calls
 * FrameAssembler::ReadFrom and then Next until it yields nothing. Both receiving paths share the
 * header check and the descriptor queue, and hold received descriptors in UniqueFd so that an
 * early return closes them.
 */
#include "gwes/remote/wire.h"

#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace ce::gwes::wire {
namespace {

// Sizes the control buffers and also caps how many descriptors may wait for their frames.
constexpr std::size_t kMaxQueuedFds = 4;
constexpr std::size_t kReadChunk = 64 * 1024;

// Copied to and from the socket as raw bytes, so field order and sizes are the protocol itself. 4
// + 2 + 2 + 4 gives 12 with no padding, which the assertion below holds in place.
struct Header {
  std::uint32_t size;
  std::uint16_t kind;
  std::uint16_t fds;
  std::uint32_t seq;
};
static_assert(sizeof(Header) == kHeaderSize);

// Must be kept in step with the Kind enum: a new value outside these ranges, such as 47 or 58,
// would be refused by both receiving paths.
bool KnownKind(std::uint16_t kind) {
  return kind == 1 || (kind >= 10 && kind <= 46) || (kind >= 50 && kind <= 57);
}

// Checks the size before anyone allocates or waits for a payload. The memcpy lets `bytes` sit at
// any alignment, as it does in the middle of the assembler's buffer.
std::optional<Header> ParseHeader(const std::uint8_t* bytes) {
  Header header;
  std::memcpy(&header, bytes, sizeof header);
  if (header.size > kMaxPayload || header.fds > 1 || !KnownKind(header.kind)) return std::nullopt;
  return header;
}

// Takes the descriptors out of a received control message.
void CollectFds(msghdr& message, std::vector<UniqueFd>& into) {
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // cmsg_len includes the control header, so that part comes off first: with one 4-byte
    // descriptor the remainder is 4 and the count 1.
    const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < count; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
      // Owned from here on, so a later protocol error still closes it.
      into.emplace_back(fd);
    }
  }
}

}  // namespace

Writer& Writer::U32(std::uint32_t value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  data_.insert(data_.end(), bytes, bytes + sizeof value);
  return *this;
}

Writer& Writer::U64(std::uint64_t value) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
  data_.insert(data_.end(), bytes, bytes + sizeof value);
  return *this;
}

Writer& Writer::Bytes(std::span<const std::uint8_t> bytes) {
  U32(static_cast<std::uint32_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

// The prefix counts UTF-16 units, not bytes: u"ab" becomes 2, 0, 0, 0 and then four bytes.
Writer& Writer::Text(std::u16string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  data_.insert(data_.end(), bytes, bytes + text.size() * sizeof(char16_t));
  return *this;
}

Writer& Writer::Top(const TopRecord& r) {
  U32(r.id).U32(r.pid).U32(r.thread_id).I32(r.left).I32(r.top).I32(r.right).I32(r.bottom);
  U32(r.visible).U32(r.topmost).U32(r.style).U32(r.ex_style);
  // Cut to kMaxText because Reader::Text refuses anything longer, which would lose the whole
  // record and not just the end of a title.
  return Text(r.class_name.substr(0, kMaxText)).Text(r.title.substr(0, kMaxText));
}

Writer& Writer::Key(const KeyEvent& key) {
  return U32(key.message).U32(key.vk).U32(key.scan).U32(key.flags).U32(key.time).U64(key.extra);
}

// Written without a length prefix, since both sides know it is 16 bytes.
Writer& Writer::Clsid(const std::array<std::uint8_t, 16>& clsid) {
  data_.insert(data_.end(), clsid.begin(), clsid.end());
  return *this;
}

Writer& Writer::Tray(const TrayRecord& r) {
  Clsid(r.clsid).U32(r.id).U32(r.sink).U64(r.lparam).U32(r.flags).U32(r.priority).U32(r.duration);
  return U32(r.side).Bytes(r.icon);
}

// The one place where the reader advances. offset_ never passes the end, so the subtraction cannot
// wrap, whereas offset_ + size could for a huge size. An empty span is also the valid result of
// taking zero bytes, so callers test failed_ and not the span.
std::span<const std::uint8_t> Reader::Take(std::size_t size) {
  if (failed_ || data_.size() - offset_ < size) {
    failed_ = true;
    return {};
  }
  const auto bytes = data_.subspan(offset_, size);
  offset_ += size;
  return bytes;
}

std::optional<std::uint32_t> Reader::U32() {
  const auto bytes = Take(sizeof(std::uint32_t));
  if (failed_) return std::nullopt;
  std::uint32_t value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

std::optional<std::int32_t> Reader::I32() {
  const auto value = U32();
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::optional<std::uint64_t> Reader::U64() {
  const auto bytes = Take(sizeof(std::uint64_t));
  if (failed_) return std::nullopt;
  std::uint64_t value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

// Returns a view into the reader's data, not a copy; it is valid only as long as that data is.
std::optional<std::span<const std::uint8_t>> Reader::Bytes(std::size_t max_size) {
  const auto size = U32();
  if (!size || *size > max_size) {
    failed_ = true;
    return std::nullopt;
  }
  const auto bytes = Take(*size);
  if (failed_) return std::nullopt;
  return bytes;
}

// The limit is tested before the string is allocated, so a hostile or garbled length cannot ask
// for gigabytes.
std::optional<std::u16string> Reader::Text(std::size_t max_units) {
  const auto units = U32();
  if (!units || *units > max_units) {
    failed_ = true;
    return std::nullopt;
  }
  const auto bytes = Take(static_cast<std::size_t>(*units) * sizeof(char16_t));
  if (failed_) return std::nullopt;
  std::u16string text(*units, u'\0');
  std::memcpy(text.data(), bytes.data(), bytes.size());
  return text;
}

std::optional<TopRecord> Reader::Top() {
  TopRecord r;
  // Separate declarators are evaluated left to right, which keeps the reads in wire order;
  // function arguments would not promise that.
  const auto id = U32(), pid = U32(), tid = U32();
  const auto l = I32(), t = I32(), rt = I32(), b = I32();
  const auto visible = U32(), topmost = U32(), style = U32(), ex_style = U32();
  auto cls = Text();
  auto title = Text();
  // One test covers all the fields: a failure sticks, so if failed_ is still false here every
  // optional holds a value.
  if (failed_) return std::nullopt;
  r.id = *id, r.pid = *pid, r.thread_id = *tid;
  r.left = *l, r.top = *t, r.right = *rt, r.bottom = *b;
  r.visible = *visible, r.topmost = *topmost, r.style = *style, r.ex_style = *ex_style;
  r.class_name = std::move(*cls);
  r.title = std::move(*title);
  return r;
}

std::optional<KeyEvent> Reader::Key() {
  const auto message = U32(), vk = U32(), scan = U32(), flags = U32(), time = U32();
  const auto extra = U64();
  if (failed_) return std::nullopt;
  return KeyEvent{*message, *vk, *scan, *flags, *time, *extra};
}

std::optional<std::array<std::uint8_t, 16>> Reader::Clsid() {
  const auto bytes = Take(16);
  if (failed_) return std::nullopt;
  std::array<std::uint8_t, 16> clsid{};
  std::memcpy(clsid.data(), bytes.data(), clsid.size());
  return clsid;
}

std::optional<TrayRecord> Reader::Tray() {
  TrayRecord r;
  const auto clsid = Clsid();
  const auto id = U32(), sink = U32();
  const auto lparam = U64();
  const auto flags = U32(), priority = U32(), duration = U32(), side = U32();
  const auto icon = Bytes(std::size_t{kMaxTrayIconSide} * kMaxTrayIconSide * 2);
  if (failed_) return std::nullopt;
  // A huge side can wrap this product, but the test of the side itself then refuses the record
  // whatever the product is. At the limit, 128 * 128 * 2 is 32768 bytes.
  const std::size_t expected = std::size_t{*side} * *side * 2;
  if (*side > kMaxTrayIconSide || icon->size() != expected) {
    failed_ = true;
    return std::nullopt;
  }
  r.clsid = *clsid, r.id = *id, r.sink = *sink, r.lparam = *lparam;
  r.flags = *flags, r.priority = *priority, r.duration = *duration, r.side = *side;
  r.icon.assign(icon->begin(), icon->end());
  return r;
}

// Announces no descriptor and does not check the size, so the caller must keep the payload within
// kMaxPayload for the peer to accept it.
std::vector<std::uint8_t> EncodeFrame(Kind kind, std::uint32_t seq, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> frame(kHeaderSize + payload.size());
  const Header header{static_cast<std::uint32_t>(payload.size()), static_cast<std::uint16_t>(kind), 0, seq};
  std::memcpy(frame.data(), &header, sizeof header);
  if (!payload.empty()) std::memcpy(frame.data() + kHeaderSize, payload.data(), payload.size());
  return frame;
}

// Returns only when the whole frame is handed to the socket or sending fails. After a failure part
// of the frame may already be out, so the stream can no longer be trusted to start at a header.
// `fd` stays the caller's to close.
bool SendFrame(int socket, Kind kind, std::uint32_t seq, std::span<const std::uint8_t> payload, int fd) {
  if (payload.size() > kMaxPayload) return false;
  const Header header{static_cast<std::uint32_t>(payload.size()), static_cast<std::uint16_t>(kind),
                      static_cast<std::uint16_t>(fd >= 0 ? 1 : 0), seq};
  iovec parts[2] = {{const_cast<Header*>(&header), sizeof header},
                    {const_cast<std::uint8_t*>(payload.data()), payload.size()}};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = parts;
  // An empty payload is left out, as its data pointer may be null.
  message.msg_iovlen = payload.empty() ? 1 : 2;
  if (fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &fd, sizeof fd);
  }
  std::size_t left = sizeof header + payload.size();
  while (left > 0) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE that would end the
    // process.
    const ssize_t sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    left -= static_cast<std::size_t>(sent);
    message.msg_control = nullptr;  // the descriptor went with the first byte
    message.msg_controllen = 0;
    // Moves the parts past what was sent. With a 100-byte payload and 50 bytes sent, the header
    // uses up 12 and the other 38 come off the payload, leaving 62 to send.
    std::size_t skip = static_cast<std::size_t>(sent);
    while (skip > 0 && message.msg_iovlen > 0) {
      if (skip >= message.msg_iov->iov_len) {
        skip -= message.msg_iov->iov_len;
        ++message.msg_iov;
        --message.msg_iovlen;
      } else {
        message.msg_iov->iov_base = static_cast<char*>(message.msg_iov->iov_base) + skip;
        message.msg_iov->iov_len -= skip;
        skip = 0;
      }
    }
  }
  return true;
}

namespace {

// Reads exactly `size` bytes, gathering descriptors on the way.
bool ReadExactly(int socket, std::uint8_t* into, std::size_t size, std::vector<UniqueFd>& fds) {
  while (size > 0) {
    iovec part{into, size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxQueuedFds)];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    // Interrupted before any byte arrived, so the same read is simply repeated.
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer closed, which is a failure here even between frames.
    if (got <= 0) return false;
    CollectFds(message, fds);
    if (fds.size() > kMaxQueuedFds) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

// Pairs descriptors with frames in arrival order: the oldest goes to the first frame whose header
// announces one. A frame that announces none passes through and leaves the queue alone.
std::optional<Frame> TakeFd(Frame frame, std::uint16_t wanted, std::vector<UniqueFd>& fds) {
  if (wanted) {
    if (fds.empty()) return std::nullopt;
    frame.fd = std::move(fds.front());
    fds.erase(fds.begin());
  }
  return frame;
}

}  // namespace

std::optional<Frame> ReceiveFrame(int socket) {
  // Can be local because the reads below ask for exactly one frame's bytes, so nothing is left
  // over for the next call.
  std::vector<UniqueFd> fds;
  std::uint8_t head[kHeaderSize];
  if (!ReadExactly(socket, head, sizeof head, fds)) return std::nullopt;
  const auto header = ParseHeader(head);
  if (!header) return std::nullopt;
  Frame frame;
  frame.kind = static_cast<Kind>(header->kind);
  frame.seq = header->seq;
  frame.payload.resize(header->size);
  if (!ReadExactly(socket, frame.payload.data(), header->size, fds)) return std::nullopt;
  // More descriptors than announced is an error here; fewer is caught in TakeFd.
  if (fds.size() > header->fds) return std::nullopt;
  return TakeFd(std::move(frame), header->fds, fds);
}

bool FrameAssembler::ReadFrom(int socket) {
  if (broken_) return false;
  // Frames taken so far leave the buffer in one move, not one move per frame.
  if (start_ > 0) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
    start_ = 0;
  }
  // Scratch space kept off the stack and shared by the assemblers of a thread; its contents are
  // copied out before the call returns.
  thread_local std::array<std::uint8_t, kReadChunk> chunk;
  iovec part{chunk.data(), chunk.size()};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxQueuedFds)];
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  // MSG_DONTWAIT keeps this from blocking even on a socket that is in blocking mode.
  const ssize_t got = ::recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
  if (got < 0) {
    // Nothing to read right now is not an error: true means the connection still stands, not that
    // data came.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
    broken_ = true;
    return false;
  }
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.begin() + got);
  CollectFds(message, fds_);
  // MSG_CTRUNC means some descriptors did not fit and were dropped, after which the queue could no
  // longer be matched to the frames. Broken also stops Next, so take the whole frames already
  // buffered before reading again.
  if (got == 0 || fds_.size() > kMaxQueuedFds || (message.msg_flags & MSG_CTRUNC)) {
    broken_ = true;
    return false;
  }
  return true;
}

std::optional<Frame> FrameAssembler::Next() {
  const std::size_t available = buffer_.size() - start_;
  if (broken_ || available < kHeaderSize) return std::nullopt;
  const std::uint8_t* head = buffer_.data() + start_;
  const auto header = ParseHeader(head);
  if (!header) {
    broken_ = true;
    return std::nullopt;
  }
  // Waits without consuming anything; the header is parsed again on the next call.
  if (available < kHeaderSize + header->size) return std::nullopt;
  Frame frame;
  frame.kind = static_cast<Kind>(header->kind);
  frame.seq = header->seq;
  // Copied out, since the next ReadFrom erases these bytes from the buffer.
  frame.payload.assign(head + kHeaderSize, head + kHeaderSize + header->size);
  start_ += kHeaderSize + header->size;
  auto taken = TakeFd(std::move(frame), header->fds, fds_);
  if (!taken) broken_ = true;
  return taken;
}

}  // namespace ce::gwes::wire
