#include "ce/com.h"
#include "kernel/com/com_apartment.h"
#include "kernel/com/com_class_table.h"

// Every class of the platform lives in the process, so any context that includes an in-process
// server reaches the table; a request for an outside server only finds nothing.
extern "C" HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid,
                                    LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!ce::ComInitializedOnThread()) return CO_E_NOTINITIALIZED;
  const auto factory = ce::FindComClass(clsid);
  if (!factory || !(context & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;
  return (*factory)(outer, riid, object);
}
