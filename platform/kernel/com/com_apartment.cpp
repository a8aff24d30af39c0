#include "kernel/com/com_apartment.h"

#include "ce/com.h"

namespace ce {
namespace {

// Each thread counts its CoInitializeEx calls; the first one fixes the thread's model.
struct Apartment {
  int count = 0;
  DWORD model = COINIT_MULTITHREADED;
};
thread_local Apartment t_apartment;

}  // namespace

bool ComInitializedOnThread() { return t_apartment.count > 0; }

}  // namespace ce

extern "C" HRESULT CoInitializeEx(LPVOID, DWORD flags) {
  auto& apartment = ce::t_apartment;
  const DWORD model = flags & COINIT_APARTMENTTHREADED;
  if (apartment.count > 0 && apartment.model != model) return RPC_E_CHANGED_MODE;
  apartment.model = model;
  return apartment.count++ == 0 ? S_OK : S_FALSE;
}

extern "C" void CoUninitialize() {
  if (ce::t_apartment.count > 0) --ce::t_apartment.count;
}
