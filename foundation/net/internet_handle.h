// Owning wrappers for the handles a transfer opens: internet handles and kernel handles.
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

struct KernelTraits {
  using Handle = HANDLE;
  static HANDLE Invalid() { return nullptr; }
  static void Close(HANDLE handle) { CloseHandle(handle); }
};

using UniqueInternet = UniqueHandle<InternetTraits>;
using UniqueKernel = UniqueHandle<KernelTraits>;

}  // namespace foundation
