// The low-level key hooks of a process of a running device: gwes offers each key to the hooks of
// every process, and this process runs its own on their threads.
#include "gwes/input/input_delivery.h"
#include "gwes/remote/remote_window_server.h"

namespace ce::gwes {

using wire::Kind;

namespace {

wire::KeyEvent ToEvent(WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  return wire::KeyEvent{static_cast<std::uint32_t>(msg), info.vkCode, info.scanCode, info.flags, info.time,
                        static_cast<std::uint64_t>(info.dwExtraInfo)};
}

}  // namespace

bool RemoteWindowServer::AddKeyHook(std::uint64_t hook) {
  wire::Writer w;
  w.U64(hook);
  return Call(Kind::kHookAdd, w).has_value();
}

// A round trip: once it returns, no later key is offered to the hook.
void RemoteWindowServer::RemoveKeyHook(std::uint64_t hook) {
  wire::Writer w;
  w.U64(hook);
  Call(Kind::kHookRemove, w);
}

LRESULT RemoteWindowServer::CallNextKeyHook(std::uint64_t hook, WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  wire::Writer w;
  w.U64(hook).Key(ToEvent(msg, info));
  // gwes answers within the hooks' time, or at once when they are gone.
  const auto reply = CallAnswering(Kind::kHookCallNext, w, INFINITE);
  if (!reply) return 0;
  wire::Reader reader(reply->payload);
  return static_cast<LRESULT>(reader.U64().value_or(0));
}

void RemoteWindowServer::DeliverHook(wire::Reader& reader) {
  const auto token = reader.U64();
  const auto hook = reader.U64();
  const auto key = reader.Key();
  if (reader.Failed()) return;
  const KBDLLHOOKSTRUCT info{key->vk, key->scan, key->flags, key->time, static_cast<ULONG_PTR>(key->extra)};
  RunKeyHookFor(reinterpret_cast<HHOOK>(static_cast<UINT_PTR>(*hook)), key->message, info,
                [this, token = *token](bool ran, LRESULT result) {
                  wire::Writer w;
                  w.U64(token).U32(ran ? 1 : 0).U64(static_cast<std::uint64_t>(result));
                  Send(Kind::kHookReply, w);
                });
}

}  // namespace ce::gwes
