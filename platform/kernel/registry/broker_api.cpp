// The broker's registry calls: notifications and one-value reads by root, key and name.
#include <cstring>

#include "ce/registry_broker.h"
#include "kernel/registry/notifier.h"
#include "kernel/registry/process_registry.h"

using ce::registry::KeyId;
using ce::registry::Store;

namespace {

std::u16string_view View(LPCWSTR text) { return text ? std::u16string_view(text) : u""; }

// Reads root\sub_key\value_name into the caller's buffer: the store's error code.
LONG ReadOne(HKEY root, LPCWSTR sub_key, LPCWSTR value_name, DWORD& type, BYTE* data,
             DWORD& size) {
  const auto base = ce::registry::ResolveKey(root);
  if (!base) return ERROR_INVALID_HANDLE;
  return ce::registry::WithStore([&](Store& store) {
    KeyId key = 0;
    if (const LONG error = store.OpenKey(*base, View(sub_key), key); error != ERROR_SUCCESS)
      return error;
    return store.QueryValue(key, View(value_name), {&type, data, &size});
  });
}

}  // namespace

extern "C" {

HRESULT RegistryNotifyCallback(HKEY root, LPCWSTR sub_key, LPCWSTR value_name,
                               REGISTRYNOTIFYCALLBACK callback, DWORD_PTR user_data,
                               NOTIFICATIONCONDITION* condition, HREGNOTIFY* notify) {
  if (!callback || !notify) return E_INVALIDARG;
  *notify = nullptr;
  const auto base = ce::registry::ResolveKey(root);
  if (!base) return E_HANDLE;
  ce::registry::WatchSpec spec;
  spec.root = *base;
  spec.path = View(sub_key);
  if (value_name) spec.value_name = std::u16string(value_name);
  spec.callback = callback;
  spec.user_data = user_data;
  if (condition) {
    // The target is text for the text comparisons, and for any comparison without a mask (a
    // DWORD comparison always masks); the text is copied, the caller's may go.
    ce::registry::WatchCondition copy{condition->ctComparisonType, 0, {}, condition->dwMask};
    if (condition->ctComparisonType >= REG_CT_CONTAINS ||
        (condition->ctComparisonType != REG_CT_ANYCHANGE && condition->dwMask == 0)) {
      if (!condition->TargetValue.psz) return E_INVALIDARG;
      copy.target_text = condition->TargetValue.psz;
    } else {
      copy.target = condition->TargetValue.dw;
    }
    spec.condition = std::move(copy);
  }
  HREGNOTIFY handle = ce::registry::Notifier::Instance().Add(std::move(spec));
  if (!handle) return E_FAIL;
  *notify = handle;
  return S_OK;
}

HRESULT RegistryCloseNotification(HREGNOTIFY notify) {
  return ce::registry::Notifier::Instance().Remove(notify) ? S_OK : E_INVALIDARG;
}

HRESULT RegistryGetDWORD(HKEY root, LPCWSTR sub_key, LPCWSTR value_name, DWORD* data) {
  if (!data) return E_INVALIDARG;
  DWORD type = REG_NONE;
  DWORD number = 0;
  DWORD size = sizeof(number);
  const LONG error =
      ReadOne(root, sub_key, value_name, type, reinterpret_cast<BYTE*>(&number), size);
  if (error == ERROR_MORE_DATA) return E_INVALIDARG;
  if (error != ERROR_SUCCESS) return HRESULT_FROM_WIN32(error);
  if (type != REG_DWORD || size != sizeof(number)) return E_INVALIDARG;
  *data = number;
  return S_OK;
}

HRESULT RegistryGetString(HKEY root, LPCWSTR sub_key, LPCWSTR value_name, LPWSTR data,
                          UINT length) {
  if (!data || length == 0) return E_INVALIDARG;
  DWORD type = REG_NONE;
  DWORD size = length * sizeof(WCHAR);
  const LONG error = ReadOne(root, sub_key, value_name, type, reinterpret_cast<BYTE*>(data), size);
  if (error == ERROR_MORE_DATA) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  if (error != ERROR_SUCCESS) return HRESULT_FROM_WIN32(error);
  if (type != REG_SZ && type != REG_EXPAND_SZ) return E_INVALIDARG;
  // The stored text need not end in a NUL; it must leave room for one.
  const UINT units = size / sizeof(WCHAR);
  if (units > 0 && data[units - 1] == 0) return S_OK;
  if (units >= length) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  data[units] = 0;
  return S_OK;
}

}  // extern "C"
