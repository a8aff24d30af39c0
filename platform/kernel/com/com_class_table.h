// The platform's in-process class table, which CoCreateInstance reads. Areas that provide classes
// (the imaging factory, the Pocket Outlook application, shell extensions) register them once.
#pragma once

#include <optional>

#include "ce/com.h"

namespace ce {

// Creates an object of the class and returns the interface asked for through `object`.
// `outer` is the aggregating object, which the platform's classes refuse (CLASS_E_NOAGGREGATION).
using ComFactory = HRESULT (*)(IUnknown* outer, REFIID riid, void** object);

// Adds the class, or replaces the factory of a class already registered.
void RegisterComClass(REFCLSID clsid, ComFactory factory);
// Removes the class; false when it was not registered.
bool UnregisterComClass(REFCLSID clsid);
std::optional<ComFactory> FindComClass(REFCLSID clsid);

}  // namespace ce
