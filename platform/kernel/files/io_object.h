// What ReadFile and WriteFile work on: a file, or a device that a device-name handler opened
// ("PFX1:"). Each kind is a kernel object in the handle table; CloseHandle closes any of them.
#pragma once

#include "ce/types.h"
#include "kernel/core/handle_table.h"

namespace ce {

class IoObject : public KernelObject {
 public:
  // Each sets the thread's last error and returns false on failure.
  virtual bool Read(void* buffer, DWORD size, DWORD& done) = 0;
  virtual bool Write(const void* data, DWORD size, DWORD& done) = 0;
};

}  // namespace ce
