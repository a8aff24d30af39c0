// The device's memory figures. The device's memory size is a device setting; what is in use is
// what the device's processes hold.
#pragma once

#include "ce/types.h"

// Eight 32-bit fields, 32 bytes, as the device lays the record out.
struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent in use
  DWORD dwTotalPhys;
  DWORD dwAvailPhys;
  DWORD dwTotalPageFile;
  DWORD dwAvailPageFile;
  DWORD dwTotalVirtual;
  DWORD dwAvailVirtual;
};
using LPMEMORYSTATUS = MEMORYSTATUS*;
static_assert(sizeof(MEMORYSTATUS) == 32);

extern "C" void GlobalMemoryStatus(LPMEMORYSTATUS status);
