/*
 * Frames and parses the messages exchanged with the services host on a stream socket. A sender
 * puts a fixed header before a payload built by MessageWriter; a receiver reads the header, checks
 * the payload size, reads the payload and leaves its fields to MessageReader. Fields carry no
 * tags, so both sides must write and read them in the same order.
 */
#include "services/service_protocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/device/device_root.h"

namespace ce::services {
namespace {

constexpr std::size_t kRequestHeader = 8;
constexpr std::size_t kReplyHeader = 12;

// Shifts fix the order as little-endian on any machine: 0x0102 is stored as 02 01 00 00. Load32
// reverses it.
void Store32(std::uint8_t* to, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) to[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Load32(const std::uint8_t* from) {
  std::uint32_t value = 0;
  // Widened to unsigned before the shift, as a top byte of 0x80 or more would not fit a signed int
  // when shifted by 24.
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(from[i]) << (8 * i);
  return value;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE, which by
    // default ends the process. A send may take only part of the data, hence the loop.
    const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::recv(fd, data, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer closed its end, which is a failure here because bytes are still owed.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool Send(int fd, std::span<const std::uint8_t> header, std::span<const std::uint8_t> payload) {
  // Checked before the header goes out, so a refused message leaves nothing on the stream.
  if (payload.size() > kMaxPayload) return false;
  return WriteAll(fd, header.data(), header.size()) && WriteAll(fd, payload.data(), payload.size());
}

std::optional<std::vector<std::uint8_t>> ReadPayload(int fd, std::uint32_t size) {
  // The size comes from the peer, so it is limited before memory is allocated for it.
  if (size > kMaxPayload) return std::nullopt;
  std::vector<std::uint8_t> payload(size);
  if (!ReadAll(fd, payload.data(), payload.size())) return std::nullopt;
  return payload;
}

}  // namespace

std::filesystem::path SocketPath() { return DeviceRunDir() / "services.sock"; }

void MessageWriter::U32(std::uint32_t value) {
  std::uint8_t bytes[4];
  Store32(bytes, value);
  data_.insert(data_.end(), bytes, bytes + 4);
}

void MessageWriter::Bytes(std::span<const std::uint8_t> bytes) {
  U32(static_cast<std::uint32_t>(bytes.size()));
  data_.insert(data_.end(), bytes.begin(), bytes.end());
}

void MessageWriter::Text(std::u16string_view text) {
  // The prefix counts units, not bytes: "TST0:" writes 5 and then 10 bytes.
  U32(static_cast<std::uint32_t>(text.size()));
  for (const char16_t unit : text) {
    data_.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    data_.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
}

std::span<const std::uint8_t> MessageReader::Take(std::size_t size) {
  // offset_ never passes the end, so the subtraction cannot wrap, whereas offset_ + size could for
  // a huge size. Once failed_ is set, each later read fails as well.
  if (failed_ || size > data_.size() - offset_) {
    failed_ = true;
    return {};
  }
  const auto taken = data_.subspan(offset_, size);
  offset_ += size;
  return taken;
}

std::optional<std::uint32_t> MessageReader::U32() {
  const auto bytes = Take(4);
  if (failed_) return std::nullopt;
  return Load32(bytes.data());
}

std::optional<std::span<const std::uint8_t>> MessageReader::Bytes(std::size_t max_size) {
  const auto size = U32();
  // The length has been consumed by now, so without failing the reader the next read would take
  // the field's contents for a new field.
  if (!size || *size > max_size) {
    failed_ = true;
    return std::nullopt;
  }
  const auto bytes = Take(*size);
  // A length of 0 gives a valid empty span, so failure has to be read from failed_ and not from
  // emptiness.
  if (failed_) return std::nullopt;
  return bytes;
}

std::optional<std::u16string> MessageReader::Text() {
  const auto length = U32();
  if (!length || *length > kMaxText) {
    failed_ = true;
    return std::nullopt;
  }
  const auto bytes = Take(std::size_t{*length} * 2);
  if (failed_) return std::nullopt;
  std::u16string text(*length, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  return text;
}

bool SendRequest(int fd, Request kind, std::span<const std::uint8_t> payload) {
  std::uint8_t header[kRequestHeader];
  Store32(header, static_cast<std::uint32_t>(payload.size()));
  Store32(header + 4, static_cast<std::uint32_t>(kind));
  return Send(fd, header, payload);
}

bool SendReply(int fd, std::uint32_t result, std::uint32_t error, std::span<const std::uint8_t> payload) {
  std::uint8_t header[kReplyHeader];
  Store32(header, static_cast<std::uint32_t>(payload.size()));
  Store32(header + 4, result);
  Store32(header + 8, error);
  return Send(fd, header, payload);
}

std::optional<IncomingRequest> ReceiveRequest(int fd) {
  std::uint8_t header[kRequestHeader];
  if (!ReadAll(fd, header, sizeof header)) return std::nullopt;
  const std::uint32_t kind = Load32(header + 4);
  // Relies on the Request values running without gaps from kActivate to kClose: 0 and 7 are
  // refused. A kind added after kClose needs this bound moved.
  if (kind < static_cast<std::uint32_t>(Request::kActivate) || kind > static_cast<std::uint32_t>(Request::kClose)) {
    return std::nullopt;
  }
  auto payload = ReadPayload(fd, Load32(header));
  if (!payload) return std::nullopt;
  return IncomingRequest{static_cast<Request>(kind), std::move(*payload)};
}

std::optional<Reply> ReceiveReply(int fd) {
  std::uint8_t header[kReplyHeader];
  if (!ReadAll(fd, header, sizeof header)) return std::nullopt;
  auto payload = ReadPayload(fd, Load32(header));
  if (!payload) return std::nullopt;
  return Reply{Load32(header + 4), Load32(header + 8), std::move(*payload)};
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // The kernel supplies these credentials, so the answer does not depend on anything the peer
  // sends.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials) return false;
  return credentials.uid == ::getuid();
}

}  // namespace ce::services
