// Low-level key hooks (WH_KEYBOARD_LL): the newest hook runs first and passes the key on with
// CallNextHookEx; a hook that returns non-zero eats the key. Each hook runs on the thread that
// installed it, as a sent message; a hook whose thread does not answer in time is passed over.
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"
#include "gwes/message/dispatch.h"

namespace ce::gwes {
namespace {

constexpr DWORD kHookTimeoutMs = 500;

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
  std::shared_ptr<ThreadQueue> queue;
};

std::mutex g_mutex;
std::vector<Hook> g_hooks;  // newest first
UINT_PTR g_next_handle = 0x1000;
// The hook running on this thread, for CallNextHookEx called with a NULL hook.
thread_local HHOOK t_running = nullptr;

std::optional<Hook> NextHook(HHOOK after) {
  std::lock_guard lock(g_mutex);
  auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [after](const Hook& h) { return h.handle == after; });
  if (it == g_hooks.end() || ++it == g_hooks.end()) return std::nullopt;
  return *it;
}

// The hook gets its own copy of the record: a caller that gave up waiting takes its copy away.
LRESULT RunHook(const Hook& hook, int code, WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  const auto result = CallOnThread(
      hook.queue,
      [proc = hook.proc, handle = hook.handle, code, msg, copy = info]() mutable {
        const HHOOK outer = std::exchange(t_running, handle);
        const LRESULT result = proc(code, msg, reinterpret_cast<LPARAM>(&copy));
        t_running = outer;
        return result;
      },
      kHookTimeoutMs);
  return result.value_or(0);
}

}  // namespace

bool RunKeyHooks(WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  Hook first;
  {
    std::lock_guard lock(g_mutex);
    if (g_hooks.empty()) return false;
    first = g_hooks.front();
  }
  return RunHook(first, HC_ACTION, msg, info) != 0;
}

}  // namespace ce::gwes

using namespace ce::gwes;

extern "C" {

HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  if (id != WH_KEYBOARD_LL || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(g_mutex);
  const auto handle = reinterpret_cast<HHOOK>(g_next_handle++);
  g_hooks.insert(g_hooks.begin(), Hook{handle, proc, CurrentQueue()});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::lock_guard lock(g_mutex);
  const auto removed = std::erase_if(g_hooks, [hook](const Hook& h) { return h.handle == hook; });
  if (!removed) SetLastError(ERROR_INVALID_HANDLE);
  return removed ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  const auto next = NextHook(hook ? hook : t_running);
  if (!next || !lp) return 0;
  return RunHook(*next, code, wp, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp));
}

}  // extern "C"
