// The services host's protocol over its Unix socket (<device>/run/services.sock): one request,
// one reply, each a length-prefixed message whose size is checked before it is read. A
// connection carries one activate, deregister or lookup; an open keeps its connection as the
// open device handle, which then carries ioctl requests until close (or until it is shut).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ce/services.h"

namespace ce::services {

enum class Request : std::uint32_t {
  kActivate = 1,    // text key name, u32 client info           -> result: service id
  kDeregister = 2,  // u32 service id                           -> result: TRUE
  kLookup = 3,      // text device name                         -> result: service id; text library
  kOpen = 4,        // text device name, u32 access, u32 share  -> result: TRUE
  kIoControl = 5,   // u32 code, bytes input, u32 output size   -> result: BOOL; u32 returned, bytes output
  kClose = 6,       //                                          -> result: BOOL
};

// Headers: request {u32 payload size, u32 kind}; reply {u32 payload size, u32 result, u32 error}.
inline constexpr std::size_t kMaxPayload = kCeMaxServiceIoBuffer + 4096;
inline constexpr std::size_t kMaxText = 260;

std::filesystem::path SocketPath();

// Builds a payload.
class MessageWriter {
 public:
  void U32(std::uint32_t value);
  void Bytes(std::span<const std::uint8_t> bytes);  // u32 length, then the bytes
  void Text(std::u16string_view text);              // u32 length in units, then UTF-16LE
  const std::vector<std::uint8_t>& data() const { return data_; }

 private:
  std::vector<std::uint8_t> data_;
};

// Reads a payload; every read checks what is left, and a failed read leaves the reader failed.
class MessageReader {
 public:
  explicit MessageReader(std::span<const std::uint8_t> data) : data_(data) {}
  std::optional<std::uint32_t> U32();
  std::optional<std::span<const std::uint8_t>> Bytes(std::size_t max_size);
  std::optional<std::u16string> Text();
  bool AtEnd() const { return offset_ == data_.size(); }

 private:
  std::span<const std::uint8_t> Take(std::size_t size);
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

struct Reply {
  std::uint32_t result = 0;
  std::uint32_t error = 0;
  std::vector<std::uint8_t> payload;
};

struct IncomingRequest {
  Request kind{};
  std::vector<std::uint8_t> payload;
};

// Blocking whole-message transfers on a connected socket; false when the peer is gone, the
// message is too large, or it is malformed.
bool SendRequest(int fd, Request kind, std::span<const std::uint8_t> payload);
bool SendReply(int fd, std::uint32_t result, std::uint32_t error, std::span<const std::uint8_t> payload);
std::optional<IncomingRequest> ReceiveRequest(int fd);
std::optional<Reply> ReceiveReply(int fd);

// Whether the process at the other end runs as our own user.
bool PeerIsSameUser(int fd);

}  // namespace ce::services
