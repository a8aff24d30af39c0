// The owning wrapper for the internet handles a transfer opens (its kernel handles are UniqueKernel).
#pragma once

#include <wininet.h>
#include <windows.h>

#include "foundation/handles/unique_handle.h"

namespace foundation {

struct InternetTraits {
  using Handle = HINTERNET;
  static HINTERNET Invalid() { return nullptr; }
  static void Close(HINTERNET handle) { InternetCloseHandle(handle); }
};

using UniqueInternet = UniqueHandle<InternetTraits>;

}  // namespace foundation
