// Low-level key hooks across processes. Each key goes to the newest hook of the device first; a
// hook runs in its own process on the thread that installed it and answers; one that calls on
// (CallNextHookEx) has the key offered to the hook after it, and gets that one's answer. A non-zero
// answer of the first hook eats the key; otherwise it goes to the foreground window. A hook that
// does not answer within its time, or whose process goes, is passed over. Keys wait their turn
// behind the one with the hooks, so none overtakes another.
#include <algorithm>

#include "ce/time.h"
#include "ce/window.h"
#include "server_records.h"

namespace ce::gwes::device {

using wire::Kind;

namespace {

constexpr auto kHookTime = std::chrono::milliseconds(500);

}  // namespace

void DeviceServer::OfferKey(BYTE vk, BYTE scan, DWORD flags) {
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  const bool alt_key = vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU;
  const bool alt = alt_down_ || alt_key;
  if (alt_key) alt_down_ = !up;
  if (key_hooks_.empty() && hooked_keys_.empty()) {
    DeliverKeyToForeground(vk, scan, flags);
    return;
  }
  wire::KeyEvent event;
  event.message = alt ? (up ? WM_SYSKEYUP : WM_SYSKEYDOWN) : (up ? WM_KEYUP : WM_KEYDOWN);
  event.vk = vk;
  event.scan = scan;
  event.flags = LLKHF_INJECTED | (up ? LLKHF_UP : 0) | (alt ? LLKHF_ALTDOWN : 0) |
                ((flags & KEYEVENTF_EXTENDEDKEY) ? LLKHF_EXTENDED : 0);
  event.time = GetTickCount();
  hooked_keys_.push_back(HookedKey{vk, scan, flags, event});
  if (hook_offers_.empty()) OfferNextKey();
}

void DeviceServer::OfferNextKey() {
  while (hook_offers_.empty() && !hooked_keys_.empty()) {
    if (key_hooks_.empty()) {
      const HookedKey key = hooked_keys_.front();
      hooked_keys_.pop_front();
      DeliverKeyToForeground(key.vk, key.scan, key.flags);
      continue;
    }
    OfferTo(0, 0, 0, hooked_keys_.front().event);
  }
}

void DeviceServer::OfferTo(std::size_t hook, ConnectionId caller, std::uint32_t caller_seq,
                           const wire::KeyEvent& key) {
  const KeyHook target = key_hooks_[hook];
  HookOffer offer{next_hook_token_++, target.owner, target.handle, Clock::now() + kHookTime, caller, caller_seq, key};
  hook_offers_.push_back(offer);
  Connection* owner = Find(target.owner);
  if (!owner) {
    PassOver();
    return;
  }
  wire::Writer w;
  w.U64(offer.token).U64(offer.handle).Key(key);
  Queue(*owner, Kind::kDeliverHook, 0, w);
  // Queue drops a client that stopped reading, and with it its hooks and this offer.
}

void DeviceServer::FinishOffer(std::uint64_t result) {
  const HookOffer offer = hook_offers_.back();
  hook_offers_.pop_back();
  if (offer.caller) {
    if (!hook_offers_.empty()) hook_offers_.back().deadline = Clock::now() + kHookTime;
    if (Connection* caller = Find(offer.caller)) Reply(*caller, offer.caller_seq, wire::Writer().U64(result));
    return;
  }
  if (hooked_keys_.empty()) return;
  const HookedKey key = hooked_keys_.front();
  hooked_keys_.pop_front();
  if (result == 0) DeliverKeyToForeground(key.vk, key.scan, key.flags);
  OfferNextKey();
}

void DeviceServer::PassOver() {
  const HookOffer& offer = hook_offers_.back();
  const auto at = std::find_if(key_hooks_.begin(), key_hooks_.end(), [&](const KeyHook& h) {
    return h.owner == offer.owner && h.handle == offer.handle;
  });
  // A hook that was removed meanwhile leaves no place in the chain: the key ends its turn there.
  if (at == key_hooks_.end() || at + 1 == key_hooks_.end()) {
    FinishOffer(0);
    return;
  }
  const ConnectionId caller = offer.caller;
  const std::uint32_t caller_seq = offer.caller_seq;
  const wire::KeyEvent event = offer.event;
  hook_offers_.pop_back();
  OfferTo(static_cast<std::size_t>(at + 1 - key_hooks_.begin()), caller, caller_seq, event);
}

void DeviceServer::ExpireHookOffer() {
  if (!hook_offers_.empty() && hook_offers_.back().deadline <= Clock::now()) PassOver();
}

void DeviceServer::DropHooks(ConnectionId id) {
  // An offer to the process that went (and whatever it was waiting on) is passed over while its
  // hooks still mark its place in the chain.
  const auto first = std::find_if(hook_offers_.begin(), hook_offers_.end(),
                                  [id](const HookOffer& offer) { return offer.owner == id; });
  if (first != hook_offers_.end()) {
    hook_offers_.erase(first + 1, hook_offers_.end());
    PassOver();
  }
  std::erase_if(key_hooks_, [id](const KeyHook& hook) { return hook.owner == id; });
  // A caller that went no longer waits: its offer's answer is dropped when it comes.
}

bool DeviceServer::HandleHooks(Connection& connection, wire::Frame& frame) {
  wire::Reader reader(frame.payload);
  switch (frame.kind) {
    case Kind::kHookAdd: {
      const auto handle = reader.U64();
      if (reader.Failed()) return false;
      // A hook is in the chain once: a second add of the same one would make the chain step from
      // it to itself when it is passed over.
      const bool known = std::any_of(key_hooks_.begin(), key_hooks_.end(), [&](const KeyHook& hook) {
        return hook.owner == connection.id && hook.handle == *handle;
      });
      if (!known) key_hooks_.insert(key_hooks_.begin(), KeyHook{connection.id, *handle});
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kHookRemove: {
      const auto handle = reader.U64();
      if (reader.Failed()) return false;
      const auto running = std::find_if(hook_offers_.begin(), hook_offers_.end(), [&](const HookOffer& offer) {
        return offer.owner == connection.id && offer.handle == *handle;
      });
      if (running != hook_offers_.end() && running + 1 == hook_offers_.end()) PassOver();
      std::erase_if(key_hooks_,
                    [&](const KeyHook& hook) { return hook.owner == connection.id && hook.handle == *handle; });
      if (frame.seq) Reply(connection, frame.seq, wire::Writer().U32(1));
      return true;
    }
    case Kind::kHookCallNext: {
      const auto handle = reader.U64();
      const auto key = reader.Key();
      if (reader.Failed()) return false;
      // Only the hook that has the key now can hand it on; anything else gets the end's 0.
      const bool running = !hook_offers_.empty() && hook_offers_.back().owner == connection.id &&
                           hook_offers_.back().handle == *handle;
      const auto at = std::find_if(key_hooks_.begin(), key_hooks_.end(), [&](const KeyHook& h) {
        return h.owner == connection.id && h.handle == *handle;
      });
      if (!running || at == key_hooks_.end() || at + 1 == key_hooks_.end()) {
        Reply(connection, frame.seq, wire::Writer().U64(0));
        return true;
      }
      OfferTo(static_cast<std::size_t>(at + 1 - key_hooks_.begin()), connection.id, frame.seq, *key);
      return true;
    }
    case Kind::kHookReply: {
      const auto token = reader.U64();
      const auto ran = reader.U32();
      const auto result = reader.U64();
      if (reader.Failed()) return false;
      const auto offer = std::find_if(hook_offers_.begin(), hook_offers_.end(),
                                      [&](const HookOffer& o) { return o.token == *token && o.owner == connection.id; });
      if (offer == hook_offers_.end()) return true;  // late: it was passed over
      // An answer while the hook's own call on is still out: the offers it made are dropped.
      hook_offers_.erase(offer + 1, hook_offers_.end());
      if (*ran) FinishOffer(*result);
      else PassOver();
      return true;
    }
    default: return false;
  }
}

}  // namespace ce::gwes::device
