/*
 * Turns the broker's callback for one registry value into a call on a listener, whose address
 * travels as the callback's user data and must stay valid until Stop.
 */
#include "info/clock/time_value_watch.h"

#include <ce/registry_broker.h>

namespace {

void OnTimeValue(HREGNOTIFY, DWORD_PTR userData, const PBYTE, const UINT) {
  reinterpret_cast<IFunctor*>(userData)->Invoke();
}

}  // namespace

bool TimeValueWatch::Start(IFunctor* listener) {
  // Closes any earlier notification first, so restarting never leaves two.
  Stop();
  HREGNOTIFY notify = nullptr;
  if (FAILED(RegistryNotifyCallback(HKEY_LOCAL_MACHINE, kDateTimeStateKey, kDateTimeStateValue, OnTimeValue,
                                    reinterpret_cast<DWORD_PTR>(listener), nullptr, &notify)))
    return false;
  notify_ = notify;
  return true;
}

void TimeValueWatch::Stop() {
  if (!notify_) return;
  RegistryCloseNotification(notify_);
  notify_ = nullptr;
}
