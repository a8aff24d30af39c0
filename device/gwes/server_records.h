// The device server's records: a client connection, a top-level window of the directory, a sent
// message waiting for its answer. Shared by the server's source files only.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "device_server.h"

namespace ce::gwes::device {

using Clock = std::chrono::steady_clock;

inline constexpr DWORD kBroadcast = 0xFFFF;

inline RECT RectOf(const wire::TopRecord& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

struct DeviceServer::Connection {
  ConnectionId id = 0;
  UniqueFd fd;
  wire::FrameAssembler in;
  struct Out {
    std::vector<std::uint8_t> bytes;
    UniqueFd fd;
    std::size_t offset = 0;
  };
  std::deque<Out> out;
  std::size_t queued = 0;
  bool hello = false;
  wire::Role role = wire::Role::kWindows;
  pid_t pid = 0;
  bool writable_armed = false;
};

struct DeviceServer::TopWindow {
  wire::TopRecord record;
  ConnectionId owner = 0;
  std::shared_ptr<Surface> surface;
};

struct DeviceServer::PendingSend {
  ConnectionId sender = 0;
  std::uint32_t seq = 0;
  ConnectionId target = 0;
  Clock::time_point deadline;
  bool timed = false;
};

struct DeviceServer::KeyHook {
  ConnectionId owner = 0;
  std::uint64_t handle = 0;  // the installing process's own
};

struct DeviceServer::HookedKey {
  BYTE vk = 0;
  BYTE scan = 0;
  DWORD flags = 0;
  wire::KeyEvent event;
};

// A key offered to one hook. An outer offer waits while the hook it went to calls on
// (CallNextHookEx); the answer of the hook after it goes back to that caller.
struct DeviceServer::HookOffer {
  std::uint64_t token = 0;
  ConnectionId owner = 0;
  std::uint64_t handle = 0;
  Clock::time_point deadline;
  ConnectionId caller = 0;  // 0: the outermost offer, whose answer decides the key
  std::uint32_t caller_seq = 0;
  wire::KeyEvent event;
};

struct DeviceServer::TrayEntry {
  ConnectionId owner = 0;
  wire::TrayRecord record;
};

}  // namespace ce::gwes::device
