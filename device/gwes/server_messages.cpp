// Routing between processes: posts (and HWND_BROADCAST), sent messages with their answers and time
// limits, keys (after the key hooks) to the foreground window's process, the pen to the process under it.
#include <algorithm>

#include "kernel/device/device_log.h"
#include "ce/window.h"
#include "server_records.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

// A sender with 255 sends unanswered may make one more; the next is refused until an entry leaves
// sends_.
constexpr long kMaxSendsPerSender = 256;  // each of its threads waits on one at a time

}  // namespace

// Returns false for a payload that does not read in full or a kind not handled here. A well-formed
// request that finds no window or no waiting send still returns true, with an answer of 0 or with
// none.
bool DeviceServer::HandleMessages(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kPost: {
      const auto id = reader.U32(), msg = reader.U32();
      const auto wp = reader.U64(), lp = reader.U64();
      if (reader.Failed()) return false;
      wire::Writer deliver;
      bool delivered = false;
      for (const TopWindow& window : z_order_) {
        if (*id != kBroadcast && window.record.id != *id) continue;
        if (Connection* owner = Find(window.owner)) {
          deliver.Clear();
          deliver.U32(window.record.id).U32(*msg).U64(*wp).U64(*lp);
          Queue(*owner, Kind::kDeliverPost, 0, deliver);
          delivered = true;
        }
        // Queue drops a client that stopped reading, and that can be the poster itself when it
        // owns a window in the list. Its connection must not be touched after that, so the loop
        // ends without an answer.
        if (!Find(connection.id)) return true;
      }
      wire::Writer w;
      // A broadcast answers 1 even when no window took it. A post to a single id answers 1 only if
      // that window is listed and its owner is still connected.
      w.U32(delivered || *id == kBroadcast);
      Reply(connection, frame.seq, w);
      return true;
    }
    case Kind::kSend: {
      const auto id = reader.U32(), msg = reader.U32();
      const auto wp = reader.U64(), lp = reader.U64();
      const auto tag = reader.U64();
      const auto bytes = reader.Bytes(wire::kMaxPayload);
      const auto timeout = reader.U32();
      const auto has_copy = reader.U32();
      if (reader.Failed()) return false;
      Connection* owner = OwnerOf(*id);
      const auto waiting = std::count_if(sends_.begin(), sends_.end(),
                                         [&](const auto& entry) { return entry.second.sender == connection.id; });
      // A refused send is answered at once with ok 0 and result 0, because no entry is made that a
      // later reply could settle.
      if (!owner || owner->role != wire::Role::kWindows || waiting >= kMaxSendsPerSender) {
        wire::Writer w;
        w.U32(0).U64(0);
        Reply(connection, frame.seq, w);
        return true;
      }
      // The token names the send between server and target. The sender's own seq stays in the
      // entry, so the answer can be matched to the call that waits for it.
      const std::uint64_t token = next_token_++;
      PendingSend pending{connection.id, frame.seq, owner->id, {}, *timeout != INFINITE};
      // With INFINITE, timed stays false and the deadline keeps its default value, so the deadline
      // means something only when timed is set.
      if (pending.timed) pending.deadline = Clock::now() + std::chrono::milliseconds(*timeout);
      sends_.emplace(token, pending);
      wire::Writer deliver;
      deliver.U64(token).U32(*id).U32(*msg).U64(*wp).U64(*lp).U32(*has_copy).U64(*tag).Bytes(*bytes);
      // The sender gets no answer here: it waits until the target's kSendReply brings one.
      Queue(*owner, Kind::kDeliverSend, 0, deliver);
      return true;
    }
    case Kind::kSendReply: {
      const auto token = reader.U64();
      const auto ok = reader.U32();
      const auto result = reader.U64();
      if (reader.Failed()) return false;
      const auto it = sends_.find(*token);
      if (it == sends_.end() || it->second.target != connection.id) return true;  // late: dropped
      // The entry is copied and erased before the answer goes out, so a second reply with the same
      // token finds nothing. The sender is looked up again by id, since it may have gone while the
      // target worked.
      const PendingSend pending = it->second;
      sends_.erase(it);
      if (Connection* sender = Find(pending.sender)) {
        wire::Writer w;
        w.U32(*ok ? 1 : 0).U64(*result);
        Reply(*sender, pending.seq, w);
      }
      return true;
    }
    case Kind::kInjectKey: {
      const auto vk = reader.U32(), scan = reader.U32(), flags = reader.U32();
      if (reader.Failed()) return false;
      RouteKey(static_cast<BYTE>(*vk), static_cast<BYTE>(*scan), *flags);
      // A seq of 0 marks a frame whose sender wants no answer.
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kInjectPointer: {
      const auto flags = reader.U32();
      const auto x = reader.I32(), y = reader.I32();
      if (reader.Failed()) return false;
      RoutePointer(*flags, POINT{*x, *y});
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kCapture: {
      const auto id = reader.U32();
      if (!id) return false;
      // Id 0 releases the capture, but only for the process that holds it. Taking it needs a
      // window of the caller's own. In the other cases the capture stays as it was, and the answer
      // is still 1.
      if (*id == 0) {
        if (capture_owner_ == connection.id) capture_owner_ = 0;
      } else if (OwnerOf(*id) == &connection) {
        capture_owner_ = connection.id;
      }
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kStop: {
      Reply(connection, frame.seq, wire::Writer().U32(1));
      AppendDeviceLog("gwes", "stopping on request");
      stopping_ = true;
      return true;
    }
    default: return false;
  }
}

// on_key_ sees the key before the hooks do; when it returns true, neither a hook nor a window gets
// the key.
void DeviceServer::RouteKey(BYTE vk, BYTE scan, DWORD flags) {
  if (on_key_ && on_key_(vk, flags)) return;
  OfferKey(vk, scan, flags);
}

// The end of a key's way: OfferKey comes here directly when no hook is set and no key waits,
// FinishOffer when the outermost answer was 0.
void DeviceServer::DeliverKeyToForeground(BYTE vk, BYTE scan, DWORD flags) {
  Connection* owner = OwnerOf(foreground_);
  if (!owner) {
    // Without a foreground window the top visible ordinary window takes keys (not a bar of the
    // topmost band).
    for (const TopWindow& window : z_order_)
      if (window.record.visible && !window.record.topmost && (owner = Find(window.owner))) break;
  }
  if (!owner) return;
  wire::Writer w;
  w.U32(vk).U32(scan).U32(flags);
  Queue(*owner, Kind::kDeliverKey, 0, w);
}

// The capture goes first, then the process the pen went down on, then the first visible window in
// z_order_ that contains the point. An owner that is no longer connected is skipped, so a stale id
// does not swallow the pen.
void DeviceServer::RoutePointer(DWORD flags, POINT point) {
  ConnectionId target = 0;
  if (capture_owner_ && Find(capture_owner_)) {
    target = capture_owner_;
  } else if (pen_owner_ && Find(pen_owner_)) {
    target = pen_owner_;  // the pen stays with the process it went down on until it lifts
  } else {
    for (const TopWindow& window : z_order_) {
      const RECT r = RectOf(window.record);
      // Right and bottom edges are outside: a window from 0 to 240 takes x 239 but not 240.
      if (window.record.visible && point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) {
        target = window.owner;
        break;
      }
    }
  }
  // Both updates come after the target is chosen, so the lift itself still reaches the process the
  // pen went down on. A press over no window stores 0, and later moves are matched against the
  // windows again.
  if (flags & MOUSEEVENTF_LEFTDOWN) pen_owner_ = target;
  if (flags & MOUSEEVENTF_LEFTUP) pen_owner_ = 0;
  Connection* owner = Find(target);
  if (!owner) return;
  wire::Writer w;
  w.U32(flags & ~MOUSEEVENTF_ABSOLUTE).I32(point.x).I32(point.y);
  Queue(*owner, Kind::kDeliverPointer, 0, w);
}


}  // namespace ce::gwes::device
