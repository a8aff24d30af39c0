/*
 * Keeps a service's registry key and its running instance in step. Registering writes the key
 * under HKEY_LOCAL_MACHINE, activating starts the service by that key's name, and deregistering
 * stops the running instance and then deletes the key. The registry holds all the state between
 * calls, so a service has to be registered before it can be activated.
 */
#include "setup/service_registration.h"

#include <algorithm>
#include <vector>

#include <service.h>
#include <windows.h>

#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"

namespace {

constexpr char16_t kServicesKey[] = u"Services";

std::u16string ServiceKey(const std::u16string& name) { return std::u16string(kServicesKey) + u"\\" + name; }

// One past the highest "Order" among the existing services (1 when none has one).
int NextServiceOrder() {
  CRegistry services;
  services.root = HKEY_LOCAL_MACHINE;
  if (!services.Open(kServicesKey)) return 1;
  std::vector<std::u16string> names;
  services.EnumKeys(names);
  // Orders 1, 20 and 5 leave 20 here and give 21; with no order found it stays 0 and gives 1.
  DWORD highest = 0;
  for (const auto& name : names) {
    CRegistry service;
    service.root = HKEY_LOCAL_MACHINE;
    if (!service.Open(ServiceKey(name).c_str()) || !service.ValueExists(u"Order")) continue;
    int order = 0;
    service.ReadDWORD(u"Order", order);
    highest = std::max(highest, static_cast<DWORD>(order));
  }
  return static_cast<int>(highest + 1);
}

}  // namespace

void RegisterDeviceService(const std::u16string& name, const std::u16string& library, const std::u16string& prefix,
                           int index, int context, bool keep) {
  const std::u16string path = ServiceKey(name);
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  // Asked before the key is opened for writing below, because that call creates it and every
  // service would then look known. The 0 reaches the registry only for an existing key that has no
  // "Order".
  const int order = key.KeyExists(path.c_str()) ? 0 : NextServiceOrder();
  if (!key.Open(path.c_str(), true)) return;
  key.WriteString(u"Dll", library);
  key.WriteDWORD(u"Index", index);
  key.WriteString(u"Prefix", prefix);
  key.WriteDWORD(u"Context", context);
  key.WriteDWORD(u"Keep", keep ? 1 : 0);
  if (!key.ValueExists(u"Order")) key.WriteDWORD(u"Order", order);
}

bool DeregisterDeviceService(const std::u16string& name, const std::u16string& prefix) {
  std::u16string device;
  // The index is fixed at 0, so the prefix "KMX" gives "KMX0:", whatever index was registered.
  FormatText(device, u"%s%d:", prefix.c_str(), 0);
  bool stopped = false;
  const HANDLE service = GetServiceHandle(device.data(), nullptr, nullptr);
  if (service != INVALID_HANDLE_VALUE && service != nullptr) stopped = DeregisterService(service) != FALSE;
  CRegistry key;
  key.root = HKEY_LOCAL_MACHINE;
  // Deleted whether or not a service was running, and only after the attempt to stop it.
  key.DeleteKey(ServiceKey(name).c_str());
  return stopped;
}

void ActivateDeviceService(const std::u16string& name) {
  // The handle only names the running service: closing it leaves the service running.
  if (const HANDLE service = ActivateService(name.c_str(), 0)) CloseHandle(service);
}
