// Low-level key hooks (WH_KEYBOARD_LL): the newest hook runs first and passes the key on with
// CallNextHookEx; a hook that returns non-zero eats the key. Each hook runs on the thread that
// installed it, as a sent message; a hook whose thread does not answer in time is passed over.
// On a running device the hooks are the device's: each registers with gwes, which offers every
// key to the hooks of all processes in turn (device/gwes/server_hooks.cpp). Without gwes they
// see this process's keys only.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"
#include "gwes/message/dispatch.h"
#include "gwes/message/sent_message.h"
#include "gwes/message/thread_queue.h"
#include "gwes/remote/remote_window_server.h"

namespace ce::gwes {
namespace {

constexpr DWORD kHookTimeoutMs = 500;

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
  std::shared_ptr<ThreadQueue> queue;
  bool device_wide = false;  // gwes runs its chain
};

std::mutex g_mutex;
std::vector<Hook> g_hooks;  // newest first
UINT_PTR g_next_handle = 0x1000;
// The hook running on this thread, for CallNextHookEx called with a NULL hook.
thread_local HHOOK t_running = nullptr;

RemoteWindowServer* DeviceServer() { return dynamic_cast<RemoteWindowServer*>(&Server()); }

std::optional<Hook> FindHook(HHOOK handle) {
  std::lock_guard lock(g_mutex);
  const auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [handle](const Hook& h) { return h.handle == handle; });
  if (it == g_hooks.end()) return std::nullopt;
  return *it;
}

// The next hook of this process's own chain.
std::optional<Hook> NextLocalHook(HHOOK after) {
  std::lock_guard lock(g_mutex);
  auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [after](const Hook& h) { return h.handle == after; });
  if (it == g_hooks.end()) return std::nullopt;
  it = std::find_if(it + 1, g_hooks.end(), [](const Hook& h) { return !h.device_wide; });
  if (it == g_hooks.end()) return std::nullopt;
  return *it;
}

LRESULT CallHookProc(HOOKPROC proc, HHOOK handle, int code, WPARAM msg, KBDLLHOOKSTRUCT& info) {
  const HHOOK outer = std::exchange(t_running, handle);
  const LRESULT result = proc(code, msg, reinterpret_cast<LPARAM>(&info));
  t_running = outer;
  return result;
}

// The hook gets its own copy of the record: a caller that gave up waiting takes its copy away.
LRESULT RunHook(const Hook& hook, int code, WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  const auto result = CallOnThread(
      hook.queue,
      [proc = hook.proc, handle = hook.handle, code, msg, copy = info]() mutable {
        return CallHookProc(proc, handle, code, msg, copy);
      },
      kHookTimeoutMs);
  return result.value_or(0);
}

}  // namespace

bool RunKeyHooks(WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  Hook first;
  {
    std::lock_guard lock(g_mutex);
    const auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [](const Hook& h) { return !h.device_wide; });
    if (it == g_hooks.end()) return false;
    first = *it;
  }
  return RunHook(first, HC_ACTION, msg, info) != 0;
}

void RunKeyHookFor(HHOOK handle, WPARAM msg, const KBDLLHOOKSTRUCT& info,
                   std::function<void(bool ran, LRESULT result)> answer) {
  const auto hook = FindHook(handle);
  if (!hook) {
    answer(false, 0);
    return;
  }
  // Runs on the hook's thread when it next takes its sent messages; nobody here waits for it
  // (gwes passes the hook over when it takes too long).
  auto sent = std::make_shared<SentMessage>();
  sent->call = [proc = hook->proc, handle, msg, copy = info, answer]() mutable {
    const LRESULT result = CallHookProc(proc, handle, HC_ACTION, msg, copy);
    answer(true, result);
    return result;
  };
  if (!hook->queue->PushSent(sent)) answer(false, 0);
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  if (id != WH_KEYBOARD_LL || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HHOOK handle = nullptr;
  {
    std::lock_guard lock(g_mutex);
    handle = reinterpret_cast<HHOOK>(g_next_handle++);
    g_hooks.insert(g_hooks.begin(), Hook{handle, proc, CurrentQueue()});
  }
  // Known here before gwes can offer it a key.
  if (RemoteWindowServer* server = DeviceServer();
      server && server->AddKeyHook(reinterpret_cast<UINT_PTR>(handle))) {
    std::lock_guard lock(g_mutex);
    for (Hook& hook : g_hooks)
      if (hook.handle == handle) hook.device_wide = true;
  }
  return handle;
}

HHOOK SetWindowsHookExW(int id, HOOKPROC proc, HINSTANCE module, DWORD thread_id) {
  return SetWindowsHookEx(id, proc, module, thread_id);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  bool device_wide = false;
  {
    std::lock_guard lock(g_mutex);
    const auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [hook](const Hook& h) { return h.handle == hook; });
    if (it == g_hooks.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    device_wide = it->device_wide;
    g_hooks.erase(it);
  }
  if (device_wide) {
    if (RemoteWindowServer* server = DeviceServer()) server->RemoveKeyHook(reinterpret_cast<UINT_PTR>(hook));
  }
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  if (!hook) hook = t_running;
  const auto* info = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  if (!info) return 0;
  const auto current = FindHook(hook);
  if (current && current->device_wide) {
    RemoteWindowServer* server = DeviceServer();
    return server ? server->CallNextKeyHook(reinterpret_cast<UINT_PTR>(hook), wp, *info) : 0;
  }
  const auto next = NextLocalHook(hook);
  if (!next) return 0;
  return RunHook(*next, code, wp, *info);
}

}  // extern "C"
