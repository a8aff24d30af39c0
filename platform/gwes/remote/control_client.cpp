/*
 * Drives a running window server from another process over a Unix socket. Connect opens the socket
 * and introduces the client; after that each public call packs its arguments with wire::Writer,
 * sends one frame and blocks in Call::Run for the matching reply. The fields must be written in
 * the order the receiver reads them. Use a client from one thread at a time: the sequence counter
 * has no lock, and Run drops replies that are not its own.
 */
#include <unistd.h>

#include <chrono>
#include <algorithm>
#include <thread>

#include "ce/window.h"
#include "gwes/remote/control_protocol.h"
#include "gwes/remote/socket_path.h"
#include "gwes/remote/wire.h"
#include "kernel/device/device_root.h"

namespace ce::gwes::control {

using wire::Kind;

// An empty path stands for this process's own device root.
std::filesystem::path SocketPathOf(const std::filesystem::path& device) {
  return (device.empty() ? DeviceRoot() : device) / "run" / kSocketName;
}

std::filesystem::path PidPathOf(const std::filesystem::path& device) {
  return (device.empty() ? DeviceRoot() : device) / "run" / kPidFileName;
}

// One request and its reply.
struct ControlClient::Call {
  // Returns the reply's payload, or nothing when sending or receiving fails. An empty payload is
  // still a success.
  static std::optional<std::vector<std::uint8_t>> Run(ControlClient& client, Kind kind,
                                                      const wire::Writer& payload) {
    const std::uint32_t seq = client.next_seq_++;
    if (!wire::SendFrame(client.fd_, kind, seq, payload.data())) return std::nullopt;
    for (;;) {
      auto frame = wire::ReceiveFrame(client.fd_);
      if (!frame) return std::nullopt;
      // Frames of another kind or with another sequence number are dropped and the wait goes on;
      // there is no time limit in this loop.
      if (frame->kind == Kind::kReply && frame->seq == seq) return std::move(frame->payload);
    }
  }
  // True only if a reply came and its first 32-bit value is not 0; a reply too short to hold one
  // counts as failure.
  static bool Ok(ControlClient& client, Kind kind, const wire::Writer& payload) {
    const auto reply = Run(client, kind, payload);
    if (!reply) return false;
    wire::Reader reader(*reply);
    return reader.U32().value_or(0) != 0;
  }
};

std::unique_ptr<ControlClient> ControlClient::Connect(const std::filesystem::path& device) {
  UniqueFd fd = ConnectUnixSocket(SocketPathOf(device));
  if (!fd) return nullptr;
  // The client owns the descriptor from here on, so a failed hello below closes it through the
  // destructor.
  std::unique_ptr<ControlClient> client(new ControlClient(fd.release()));
  wire::Writer hello;
  hello.U32(static_cast<std::uint32_t>(wire::Role::kControl)).U32(static_cast<std::uint32_t>(::getpid()));
  if (!Call::Run(*client, Kind::kHello, hello)) return nullptr;
  return client;
}

ControlClient::ControlClient(int fd) : fd_(fd) {}

ControlClient::~ControlClient() { ::close(fd_); }

namespace {

wire::Writer Pointer(DWORD flags, POINT point) {
  wire::Writer w;
  w.U32(flags).I32(point.x).I32(point.y);
  return w;
}

}  // namespace

// For pointer and key input, true means that the server replied; the content of the reply is not
// looked at.
bool ControlClient::PenDown(POINT point) {
  return Call::Run(*this, Kind::kInjectPointer, Pointer(MOUSEEVENTF_LEFTDOWN, point)).has_value();
}

bool ControlClient::PenMove(POINT point) {
  return Call::Run(*this, Kind::kInjectPointer, Pointer(MOUSEEVENTF_MOVE, point)).has_value();
}

bool ControlClient::PenUp(POINT point) {
  return Call::Run(*this, Kind::kInjectPointer, Pointer(MOUSEEVENTF_LEFTUP, point)).has_value();
}

bool ControlClient::Tap(POINT point) { return PenDown(point) && PenUp(point); }

bool ControlClient::Hold(POINT point, DWORD hold_ms) {
  // Nothing is released if the press failed.
  if (!PenDown(point)) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
  return PenUp(point);
}

// Moves in a straight line, with the pauses spread over the duration. From (0, 0) to (100, 50) in
// 4 steps over 200 ms, it moves every 50 ms to (25, 12), (50, 25), (75, 37) and (100, 50).
bool ControlClient::Drag(POINT from, POINT to, DWORD duration_ms, int steps) {
  // Keeps the divisions below from dividing by zero.
  steps = std::max(steps, 1);
  if (!PenDown(from)) return false;
  for (int i = 1; i <= steps; ++i) {
    // Whole milliseconds only: 10 ms over 20 steps gives pauses of 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms / steps));
    const POINT at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    // Stops at the first failed move, without sending the pen up.
    if (!PenMove(at)) return false;
  }
  return PenUp(to);
}

bool ControlClient::KeyDown(BYTE vk) {
  wire::Writer w;
  w.U32(vk).U32(0).U32(0);
  return Call::Run(*this, Kind::kInjectKey, w).has_value();
}

bool ControlClient::KeyUp(BYTE vk) {
  wire::Writer w;
  w.U32(vk).U32(0).U32(KEYEVENTF_KEYUP);
  return Call::Run(*this, Kind::kInjectKey, w).has_value();
}

bool ControlClient::Key(BYTE vk) { return KeyDown(vk) && KeyUp(vk); }

bool ControlClient::Screenshot(const std::filesystem::path& png) {
  // Made absolute here because the server has its own working directory and would resolve a
  // relative path against that.
  const std::filesystem::path absolute = std::filesystem::absolute(png);
  const std::string name = absolute.string();
  if (name.size() > wire::kMaxText) return false;
  wire::Writer w;
  w.Text(std::u16string(name.begin(), name.end()));
  return Call::Ok(*this, Kind::kScreenshot, w);
}

// Nothing means the request failed or the reply was cut short; an empty list means the server
// reported no windows. One unreadable entry discards the whole list.
std::optional<std::vector<WindowEntry>> ControlClient::ListWindows() {
  const auto reply = Call::Run(*this, Kind::kList, wire::Writer());
  if (!reply) return std::nullopt;
  wire::Reader reader(*reply);
  const auto count = reader.U32();
  if (!count) return std::nullopt;
  std::vector<WindowEntry> windows;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto top = reader.Top();
    if (!top) return std::nullopt;
    windows.push_back(WindowEntry{top->id, std::move(top->class_name), std::move(top->title), top->pid,
                                  top->thread_id, top->visible != 0, top->topmost != 0,
                                  RECT{top->left, top->top, top->right, top->bottom}});
  }
  return windows;
}

// 0 stands both for a failed request and for a server that answered 0.
DWORD ControlClient::ForegroundWindow() {
  const auto reply = Call::Run(*this, Kind::kForeground, wire::Writer());
  if (!reply) return 0;
  wire::Reader reader(*reply);
  return reader.U32().value_or(0);
}

bool ControlClient::PostMessage(DWORD hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  wire::Writer w;
  // wp and lp travel as 64 bits whatever their size here; a negative lp is sign-extended, so -1 is
  // sent as all ones.
  w.U32(hwnd).U32(msg).U64(wp).U64(static_cast<std::uint64_t>(lp));
  return Call::Ok(*this, Kind::kPost, w);
}

std::optional<LRESULT> ControlClient::SendMessage(DWORD hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                                  DWORD timeout_ms) {
  // The server gives up on the target after the time limit, so the reply always comes.
  wire::Writer w;
  w.U32(hwnd).U32(msg).U64(wp).U64(static_cast<std::uint64_t>(lp)).U64(0).Bytes({}).U32(timeout_ms).U32(0);
  const auto reply = Call::Run(*this, Kind::kSend, w);
  if (!reply) return std::nullopt;
  wire::Reader reader(*reply);
  const auto ok = reader.U32();
  const auto result = reader.U64();
  // A result of 0 from the window is a valid answer, which is why the status is sent apart from
  // it.
  if (!ok || *ok != 1 || !result) return std::nullopt;  // 0: no such window, 2: no answer in time
  return static_cast<LRESULT>(*result);
}

UINT ControlClient::RegisterMessage(std::u16string_view name) {
  // Rejected before anything is sent; 0 is also what a failed request returns.
  if (name.empty() || name.size() > wire::kMaxText) return 0;
  wire::Writer w;
  w.Text(name);
  const auto reply = Call::Run(*this, Kind::kRegisterName, w);
  if (!reply) return 0;
  wire::Reader reader(*reply);
  return reader.U32().value_or(0);
}

bool ControlClient::Rotate(DWORD orientation) {
  wire::Writer w;
  w.U32(orientation);
  return Call::Ok(*this, Kind::kRotate, w);
}

// Nothing, rather than 0, on failure, so a count of 0 can be told from a lost connection.
std::optional<std::uint64_t> ControlClient::FrameCount() {
  const auto reply = Call::Run(*this, Kind::kFrameCount, wire::Writer());
  if (!reply) return std::nullopt;
  wire::Reader reader(*reply);
  return reader.U64();
}

bool ControlClient::Stop() { return Call::Ok(*this, Kind::kStop, wire::Writer()); }

}  // namespace ce::gwes::control
