// The process's table of kernel handles. Every handle but a window's belongs to its process: a
// HANDLE is an index into this table, and the object stays alive while a handle or a running
// operation holds it.
#pragma once

#include <memory>

#include "ce/types.h"

namespace ce {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Called when the last handle to the object is closed (not when a copy of the shared_ptr dies).
  virtual void OnLastHandleClosed() {}
};

// Adds an object and returns its new handle; NULL when the table is full.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);

// The object behind a handle, or null when the handle is not open.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);

template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(LookupHandle(handle));
}

// A second handle to the same object (DuplicateHandle within the process).
HANDLE DuplicateHandleEntry(HANDLE handle);

// Removes the handle; false (and ERROR_INVALID_HANDLE) when it was not open.
bool CloseHandleEntry(HANDLE handle);

}  // namespace ce
