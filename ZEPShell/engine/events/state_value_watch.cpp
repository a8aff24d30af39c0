/*
 * Passes changes of one registry value to a std::function, whose address travels as the
 * notification's user data from Start to OnStateValue.
 */
#include "engine/events/state_value_watch.h"

#include <ce/registry_broker.h>

namespace {

void OnStateValue(HREGNOTIFY, DWORD_PTR userData, const PBYTE, const UINT) {
  (*reinterpret_cast<std::function<void()>*>(userData))();
}

}  // namespace

bool StateValueWatch::Start(HKEY root, const std::u16string& key, const std::u16string& value,
                            std::function<void()> listener) {
  // The earlier watch ends even if the new registration then fails.
  Stop();
  // Held on the heap so that its address stays the same when ownership moves to listener_.
  auto held = std::make_unique<std::function<void()>>(std::move(listener));
  HREGNOTIFY notify = nullptr;
  if (FAILED(RegistryNotifyCallback(root, key.c_str(), value.c_str(), OnStateValue,
                                    reinterpret_cast<DWORD_PTR>(held.get()), nullptr, &notify)))
    return false;
  notify_ = notify;
  listener_ = std::move(held);
  return true;
}

void StateValueWatch::Stop() {
  // Closed before the listener is freed, since a callback could otherwise call through a dangling
  // address.
  if (notify_) RegistryCloseNotification(notify_);
  notify_ = nullptr;
  listener_.reset();
}
