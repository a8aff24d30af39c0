// A logon of the object model: the window that hears of item changes and the notification mode
// of its calendar and tasks folders (PIMFOLDERNOTIFICATION_*; 0 until the folder's property is
// set). Shared by the application object and the folders it handed out.
#pragma once

#include <atomic>
#include <cstdint>

#include "ce/types.h"

namespace ce::pim {

struct PimSession {
  explicit PimSession(HWND target) : window(target) {}

  const HWND window;
  // The journal entry before its logon: nothing before it is told to its window.
  std::int64_t since = 0;
  std::atomic<ULONG> calendar_mode{0};
  std::atomic<ULONG> task_mode{0};
};

}  // namespace ce::pim
