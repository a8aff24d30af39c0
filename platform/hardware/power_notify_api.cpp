// RequestPowerNotifications and StopPowerNotifications over the device-wide registration table.
#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/power_manager.h"
#include "hardware/power_notifications.h"
#include "kernel/sync/msg_queue.h"

extern "C" HANDLE RequestPowerNotifications(HANDLE queue, DWORD flags) {
  const auto end = ce::LookupHandleAs<ce::MsgQueueEnd>(queue);
  if (!end || !end->reader()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The broadcaster is another process: it reaches the queue by its name only.
  const std::u16string name = end->Name();
  if (name.empty() || flags == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto registration = ce::PowerNotifyRegistration::Create(name, flags);
  if (!registration) {
    SetLastError(ERROR_OUTOFMEMORY);
    return nullptr;
  }
  return ce::InsertHandle(std::move(registration));
}

extern "C" DWORD StopPowerNotifications(HANDLE notifications) {
  if (!ce::LookupHandleAs<ce::PowerNotifyRegistration>(notifications)) return ERROR_INVALID_HANDLE;
  return CloseHandle(notifications) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
