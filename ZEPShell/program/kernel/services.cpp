/*
 * Looks services up by device name to test or deregister them, and activates them by key.
 */
#include "program/kernel/services.h"

#include <string>

#include <windows.h>

namespace {

HANDLE ServiceHandle(const char16_t* device) {
  // GetServiceHandle takes a writable string, so the constant is copied first.
  std::u16string name = device;
  return GetServiceHandle(name.data(), nullptr, nullptr);
}

}  // namespace

bool ServiceRuns(const char16_t* device) { return ServiceHandle(device) != INVALID_HANDLE_VALUE; }

bool DeregisterServiceOf(const char16_t* device) {
  const HANDLE service = ServiceHandle(device);
  if (service == INVALID_HANDLE_VALUE) return false;
  DeregisterService(service);
  return true;
}

void ActivateServiceByKey(const char16_t* key) { ActivateService(key, 0); }
