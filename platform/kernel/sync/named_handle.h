// Creating a handle to a named object the way the platform's Create calls do: a name that
// exists opens that object and leaves ERROR_ALREADY_EXISTS as the last error, a new one leaves 0.
#pragma once

#include <memory>
#include <optional>

#include "ce/errors.h"
#include "kernel/core/handle_table.h"
#include "kernel/sync/named_object.h"

namespace ce {

template <class Object, class... Args>
HANDLE InsertNamedHandle(std::optional<NamedOpenResult> opened, Args&&... args) {
  if (!opened) return nullptr;
  const bool existed = opened->existed;
  HANDLE handle = InsertHandle(
      std::make_shared<Object>(std::move(opened->reference), std::forward<Args>(args)...));
  if (handle) SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

}  // namespace ce
