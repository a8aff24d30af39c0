// The services the device starts when it boots: every key under HKEY_LOCAL_MACHINE "Services"
// with an "Order" value, lowest order first (keys of one order by name). "Keep" 0 marks a service
// that only does its work in Init: it is deinitialised and unloaded right after; any other value,
// or none, keeps it running.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace services_host {

struct BootService {
  std::u16string key_name;
  DWORD order = 0;
  bool keep = true;
};

std::vector<BootService> ReadBootOrder();

}  // namespace services_host
