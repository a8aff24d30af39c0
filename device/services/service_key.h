// A service's registration as setup writes it: HKEY_LOCAL_MACHINE "Services\<name>".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "windows.h"

namespace services_host {

struct ServiceKey {
  std::u16string library;  // "Dll"
  std::u16string prefix;   // "Prefix", three characters
  DWORD index = 0;         // "Index": the n of "PFXn:"
  DWORD context = 0;       // "Context": passed to Prefix_Init
  std::u16string DeviceName() const;  // "PFXn:"
};

// nullopt with the error (ERROR_FILE_NOT_FOUND: no key or no "Dll", ERROR_INVALID_DATA: no valid
// prefix or index). "Keep" and "Order" matter only when the device boots (boot_order.h): a service
// activated later stays loaded until it is deregistered.
std::optional<ServiceKey> ReadServiceKey(std::u16string_view name, DWORD& error);

}  // namespace services_host
