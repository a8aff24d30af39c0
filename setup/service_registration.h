// Registering the package's services with the services manager and taking them away again.
#pragma once

#include <string>

// Writes the service's key "Services\<name>" under HKEY_LOCAL_MACHINE. A service met for the first
// time is ordered after every existing one; a key that is already there keeps its "Order".
void RegisterDeviceService(const std::u16string& name, const std::u16string& library, const std::u16string& prefix,
                           int index, int context, bool keep);
// Stops the running service of device name "<prefix>0:" when there is one and deletes the key.
// True when a running service was stopped.
bool DeregisterDeviceService(const std::u16string& name, const std::u16string& prefix);
// Starts the registered service again; a failure is ignored.
void ActivateDeviceService(const std::u16string& name);
