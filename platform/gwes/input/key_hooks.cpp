// Low-level key hooks (WH_KEYBOARD_LL): the newest hook runs first and passes the key on with
// CallNextHookEx; a hook that returns non-zero eats the key. In-process, hooks run on the thread
// that injects the key.
#include <algorithm>
#include <mutex>
#include <vector>

#include "ce/errors.h"
#include "gwes/input/input_delivery.h"

namespace ce::gwes {
namespace {

struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

std::mutex g_mutex;
std::vector<Hook> g_hooks;  // newest first
UINT_PTR g_next_handle = 0x1000;

HOOKPROC NextProc(HHOOK after) {
  std::lock_guard lock(g_mutex);
  auto it = std::find_if(g_hooks.begin(), g_hooks.end(), [after](const Hook& h) { return h.handle == after; });
  if (it == g_hooks.end() || ++it == g_hooks.end()) return nullptr;
  return it->proc;
}

}  // namespace

bool RunKeyHooks(WPARAM msg, const KBDLLHOOKSTRUCT& info) {
  HOOKPROC first = nullptr;
  {
    std::lock_guard lock(g_mutex);
    if (g_hooks.empty()) return false;
    first = g_hooks.front().proc;
  }
  KBDLLHOOKSTRUCT copy = info;
  return first(HC_ACTION, msg, reinterpret_cast<LPARAM>(&copy)) != 0;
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
  g_hooks.insert(g_hooks.begin(), Hook{handle, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  std::lock_guard lock(g_mutex);
  const auto removed = std::erase_if(g_hooks, [hook](const Hook& h) { return h.handle == hook; });
  if (!removed) SetLastError(ERROR_INVALID_HANDLE);
  return removed ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  const HOOKPROC next = NextProc(hook);
  return next ? next(code, wp, lp) : 0;
}

}  // extern "C"
