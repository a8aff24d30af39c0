// The device server's socket protocol. Every frame is a 12-byte header {u32 payload size, u16
// kind, u16 descriptor count, u32 sequence} and a payload of at most kMaxPayload bytes; a frame
// carries at most one descriptor (SCM_RIGHTS, sent with its first byte). A request that expects
// an answer gets a kReply frame with the same sequence. All integers are little-endian host order
// (both ends are the same machine).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/core/unique_fd.h"

namespace ce::gwes::wire {

inline constexpr std::uint32_t kMaxPayload = (1u << 20) + 4096;  // a WM_COPYDATA of 1 MiB fits
inline constexpr std::size_t kMaxText = 1024;                     // class names, titles, atoms
inline constexpr std::size_t kHeaderSize = 12;

enum class Kind : std::uint16_t {
  kReply = 1,  // to the request with the same sequence

  // Client to server.
  kHello = 10,           // u32 role (Role), u32 pid -> u32 width, u32 height, u64 frames; + screen fd
                         //   (the screen only for kWindows)
  kAllocateId = 11,      // -> u32 id
  kAddTop = 12,          // TopRecord
  kUpdateTop = 13,       // TopRecord
  kRemoveTop = 14,       // u32 id
  kPlaceTop = 15,        // u32 id, u32 place, u32 after
  kSetForeground = 16,   // u32 id
  kZOrder = 17,          // -> u32 count, count x u32 id (topmost first)
  kForeground = 18,      // -> u32 id
  kDescribe = 19,        // u32 id -> u32 found, TopRecord
  kList = 20,            // -> u32 count, count x TopRecord
  kPost = 21,            // u32 id, u32 msg, u64 wp, u64 lp -> u32 ok
  kSend = 22,            // u32 id, u32 msg, u64 wp, u64 lp, u64 copy dwData, bytes copy data, u32 ms
                         //   -> u32 ok, u64 result (the server answers when the target does)
  kRegisterName = 23,    // text -> u32 id
  kSurface = 24,         // u32 id, u32 width, u32 height, u32 stride; + memory fd
  kDamage = 25,          // i32 left, top, right, bottom (screen)
  kSync = 26,            // -> u32 0 once everything before it is composed
  kInjectKey = 27,       // u32 vk, u32 scan, u32 flags
  kInjectPointer = 28,   // u32 flags, i32 x, i32 y
  kResizeScreen = 29,    // u32 width, u32 height -> u32 ok
  kPresent = 30,         // u32 id, u32 width, u32 height, u32 stride, i32 left, top, right, bottom (the
                         //   part of the frame written); + memory fd -> u32 ok
  kSendReply = 31,       // u64 token, u32 ok, u64 result (answer to kDeliverSend)
  kScreenshot = 32,      // text host path (UTF-16) -> u32 ok
  kFrameCount = 33,      // -> u64 frames
  kRotate = 34,          // u32 orientation -> u32 ok
  kStop = 35,            // -> u32 ok
  kScreenDrawn = 36,     // (a process drew on the screen image itself)
  kCapture = 37,         // u32 id (0: released): the pen goes to this process
  kHookAdd = 38,         // u64 hook: a low-level key hook of this process, newest of the device's
  kHookRemove = 39,      // u64 hook
  kHookCallNext = 40,    // u64 hook (the one running), KeyEvent -> u64 result of the hooks after it
  kHookReply = 41,       // u64 token, u32 ran, u64 result (answer to kDeliverHook)
  kTrayAdd = 42,         // TrayRecord -> u32 ok (0: that class and id is already in the tray)
  kTrayUpdate = 43,      // u32 mask, TrayRecord -> u32 ok (0: not in the tray)
  kTrayRemove = 44,      // u8[16] class id, u32 id -> u32 ok (0: not in the tray)
  kTrayList = 45,        // -> u32 count, count x TrayRecord, newest first
  kTrayTap = 46,         // u32 from (the task bar), u8[16] class id, u32 id: its icon was tapped

  // Server to client.
  kDeliverPost = 50,     // u32 id, u32 msg, u64 wp, u64 lp
  kDeliverSend = 51,     // u64 token, u32 id, u32 msg, u64 wp, u64 lp, u32 has copy data,
                         //   u64 dwData, bytes data
  kDeliverKey = 52,      // u32 vk, u32 scan, u32 flags
  kDeliverPointer = 53,  // u32 flags, i32 x, i32 y
  kScreenChanged = 54,   // u32 width, u32 height; + screen fd
  kDeliverScreenResize = 55,  // u32 old width, old height, new width, new height (after kScreenChanged)
  kDeliverHook = 56,     // u64 token, u64 hook, KeyEvent: run the hook, answer kHookReply
  kTrayTapped = 57,      // u32 from, u32 sink, u32 id, u64 lParam: tell the sink (WM_NOTIFY, SHNN_SHOW)
};

enum class Role : std::uint32_t { kWindows = 1, kControl = 2 };

// A top-level window as the directory holds it.
struct TopRecord {
  std::uint32_t id = 0;
  std::uint32_t pid = 0;
  std::uint32_t thread_id = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint32_t visible = 0;
  std::uint32_t topmost = 0;
  std::uint32_t style = 0;
  std::uint32_t ex_style = 0;
  std::u16string class_name;
  std::u16string title;
};

// A key as the low-level key hooks see it: u32 message, u32 vk, u32 scan, u32 flags, u32 time,
// u64 extra.
struct KeyEvent {
  std::uint32_t message = 0;
  std::uint32_t vk = 0;
  std::uint32_t scan = 0;
  std::uint32_t flags = 0;
  std::uint32_t time = 0;
  std::uint64_t extra = 0;
};

// A notification of the task bar's tray: u8[16] class id, u32 id, u32 sink, u64 lParam, u32 flags,
// u32 priority, u32 duration, then the icon: u32 side and side x side RGB565 pixels (bytes, empty
// without an icon).
struct TrayRecord {
  std::array<std::uint8_t, 16> clsid{};
  std::uint32_t id = 0;
  std::uint32_t sink = 0;
  std::uint64_t lparam = 0;
  std::uint32_t flags = 0;
  std::uint32_t priority = 0;
  std::uint32_t duration = 0;
  std::uint32_t side = 0;
  std::vector<std::uint8_t> icon;  // side * side * 2 bytes
};

inline constexpr std::uint32_t kMaxTrayIconSide = 128;
inline constexpr std::size_t kMaxTrayEntries = 24;  // a list of them fits a frame

class Writer {
 public:
  Writer& U32(std::uint32_t value);
  Writer& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  Writer& U64(std::uint64_t value);
  Writer& Bytes(std::span<const std::uint8_t> bytes);  // u32 length, then the bytes
  Writer& Text(std::u16string_view text);              // u32 units, then UTF-16
  Writer& Top(const TopRecord& record);
  Writer& Key(const KeyEvent& key);
  Writer& Clsid(const std::array<std::uint8_t, 16>& clsid);
  Writer& Tray(const TrayRecord& record);
  const std::vector<std::uint8_t>& data() const { return data_; }
  void Clear() { data_.clear(); }

 private:
  std::vector<std::uint8_t> data_;
};

// Every read checks what is left; after a failed read the reader stays failed.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  std::optional<std::uint32_t> U32();
  std::optional<std::int32_t> I32();
  std::optional<std::uint64_t> U64();
  std::optional<std::span<const std::uint8_t>> Bytes(std::size_t max_size);
  std::optional<std::u16string> Text(std::size_t max_units = kMaxText);
  std::optional<TopRecord> Top();
  std::optional<KeyEvent> Key();
  std::optional<std::array<std::uint8_t, 16>> Clsid();
  // The icon's size is checked against its side (at most kMaxTrayIconSide).
  std::optional<TrayRecord> Tray();
  bool Failed() const { return failed_; }

 private:
  std::span<const std::uint8_t> Take(std::size_t size);
  std::span<const std::uint8_t> data_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

struct Frame {
  Kind kind{};
  std::uint32_t seq = 0;
  std::vector<std::uint8_t> payload;
  UniqueFd fd;  // the descriptor that came with it, if any
};

// Blocking whole-frame transfers on a connected stream socket (the clients' side).
bool SendFrame(int socket, Kind kind, std::uint32_t seq, std::span<const std::uint8_t> payload,
               int fd = -1);
// Nullopt when the peer is gone or sent something malformed (the connection is then unusable).
std::optional<Frame> ReceiveFrame(int socket);

// The header bytes of a frame, for writers that queue frames themselves (the server).
std::vector<std::uint8_t> EncodeFrame(Kind kind, std::uint32_t seq, std::span<const std::uint8_t> payload);

// Frames from a non-blocking socket: Feed what arrived, then take whole frames.
class FrameAssembler {
 public:
  // Reads what the socket has; false when the peer closed, failed, or broke the protocol.
  bool ReadFrom(int socket);
  std::optional<Frame> Next();
  bool Broken() const { return broken_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;  // where the next frame begins in buffer_
  std::vector<UniqueFd> fds_;
  bool broken_ = false;
};

}  // namespace ce::gwes::wire
