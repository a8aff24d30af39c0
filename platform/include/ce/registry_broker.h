// Registry change notifications and the broker's typed reads.
#pragma once

#include "ce/errors.h"
#include "ce/registry.h"
#include "ce/types.h"

enum REG_COMPARISONTYPE : int {
  REG_CT_ANYCHANGE = 0,
  REG_CT_EQUAL,
  REG_CT_NOT_EQUAL,
  REG_CT_GREATER,
  REG_CT_GREATER_OR_EQUAL,
  REG_CT_LESS,
  REG_CT_LESS_OR_EQUAL,
  REG_CT_CONTAINS,
  REG_CT_STARTS_WITH,
  REG_CT_ENDS_WITH,
};

// A condition on the new value: a DWORD (masked with dwMask) or a string is compared with the
// target; the callback runs when the comparison holds.
struct NOTIFICATIONCONDITION {
  REG_COMPARISONTYPE ctComparisonType;
  union {
    DWORD dw;
    LPCWSTR psz;
  } TargetValue;
  DWORD dwMask;
};

// Called on the watching process's notification thread with the value's new data, or with no data
// (NULL, 0) when the value was deleted. User data holds a pointer on this 64-bit host.
using REGISTRYNOTIFYCALLBACK = void (*)(HREGNOTIFY notify, DWORD_PTR user_data, const PBYTE data,
                                        const UINT data_size);

extern "C" {
// Watches a value (or, with a NULL value name, every value of the key) of the key below root;
// neither need exist yet. Condition NULL: any change notifies.
HRESULT RegistryNotifyCallback(HKEY root, LPCWSTR sub_key, LPCWSTR value_name,
                               REGISTRYNOTIFYCALLBACK callback, DWORD_PTR user_data,
                               NOTIFICATIONCONDITION* condition, HREGNOTIFY* notify);
// After it returns the watch's callback does not run again (unless called from that callback).
HRESULT RegistryCloseNotification(HREGNOTIFY notify);
HRESULT RegistryGetDWORD(HKEY root, LPCWSTR sub_key, LPCWSTR value_name, DWORD* data);
// Reads a REG_SZ value into a buffer of `length` UTF-16 units, terminator included.
HRESULT RegistryGetString(HKEY root, LPCWSTR sub_key, LPCWSTR value_name, LPWSTR data, UINT length);
}
