/*
 * Takes the volume keys system-wide and posts them to the volume window. The hook procedure gets
 * no user pointer, so it shares one static HookState with install and remove. The lock covers
 * those two; the procedure takes no lock and hands the keys it does not want to the next hook.
 */
#include "ZEPAudio/volume_key_hook.h"

#include <ce/registry_broker.h>

#include <atomic>
#include <mutex>

#include "foundation/sound/volume_window.h"

namespace {

using SetHookFn = HHOOK (*)(int, HOOKPROC, HINSTANCE, DWORD);
using UnhookFn = BOOL (*)(HHOOK);
using NextHookFn = LRESULT (*)(HHOOK, int, WPARAM, LPARAM);

struct HookState {
  std::mutex lock;
  HHOOK hook = nullptr;
  UnhookFn unhook = nullptr;
  NextHookFn next = nullptr;
  UINT displayMessage = 0;
  // Which volume key's key-down was eaten: its key-up is eaten too, and only then.
  std::atomic<bool> eaten[2] = {false, false};
};

HookState& State() {
  static HookState state;
  return state;
}

LRESULT CALLBACK VolumeKeyHook(int code, WPARAM message, LPARAM lp) {
  HookState& state = State();
  const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
  if (code >= 0 && key && (key->vkCode == VK_VOLUME_DOWN || key->vkCode == VK_VOLUME_UP)) {
    std::atomic<bool>& eaten = state.eaten[key->vkCode == VK_VOLUME_UP ? 1 : 0];
    if (message == WM_KEYDOWN) {
      // During a call the key-down passes, and clearing the flag lets its key-up pass as well.
      if (CallInProgress()) {
        eaten = false;
      } else {
        if (const HWND window = FindWindow(kVolumeWindowClass, nullptr))
          PostMessage(window, state.displayMessage, 0, key->vkCode);
        eaten = true;
        return 1;
      }
    } else if (eaten.exchange(false)) {
      // A key pressed before a call and released during it is still swallowed here, so no later
      // hook gets a key-up without its key-down.
      return 1;
    }
  }
  return state.next ? state.next(state.hook, code, message, lp) : 0;
}

}  // namespace

bool CallInProgress() {
  DWORD status = 0;
  // An unreadable status counts as no call.
  if (FAILED(RegistryGetDWORD(HKEY_LOCAL_MACHINE, kPhoneStateKey, kPhoneStatusValue, &status))) return false;
  return (status & kPhoneCallInProgress) != 0;
}

bool InstallVolumeKeyHook(HMODULE module, UINT displayMessage) {
  HookState& state = State();
  const std::lock_guard guard(state.lock);
  if (state.hook) return true;
  const HMODULE core = GetModuleHandle(u"coredll");
  if (!core) return false;
  const auto set = reinterpret_cast<SetHookFn>(GetProcAddress(core, u"SetWindowsHookExW"));
  const auto unhook = reinterpret_cast<UnhookFn>(GetProcAddress(core, u"UnhookWindowsHookEx"));
  const auto next = reinterpret_cast<NextHookFn>(GetProcAddress(core, u"CallNextHookEx"));
  if (!set || !unhook || !next) return false;
  // Filled in before the hook is set, because keys can reach the procedure as soon as it is.
  state.unhook = unhook;
  state.next = next;
  state.displayMessage = displayMessage;
  state.eaten[0] = state.eaten[1] = false;
  state.hook = set(WH_KEYBOARD_LL, VolumeKeyHook, module, 0);
  return state.hook != nullptr;
}

void RemoveVolumeKeyHook() {
  HookState& state = State();
  const std::lock_guard guard(state.lock);
  if (state.hook && state.unhook) state.unhook(state.hook);
  state.hook = nullptr;
}
