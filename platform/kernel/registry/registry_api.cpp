// The registry calls of the device API over the process's store.
#include <memory>
#include <string_view>

#include "ce/registry.h"
#include "kernel/registry/process_registry.h"

using ce::registry::KeyId;
using ce::registry::ResolveKey;
using ce::registry::Store;
using ce::registry::WithStore;

namespace {

// Null text becomes an empty view, so a null sub-key stands for the key itself and a null value
// name for the empty name. Building the view straight from a null pointer would read through it.
std::u16string_view View(LPCWSTR text) { return text ? std::u16string_view(text) : u""; }

// Wraps a key id in a new handle of this process.
LONG NewKeyHandle(KeyId id, PHKEY result) {
  HANDLE handle = ce::InsertHandle(std::make_shared<ce::registry::RegistryKey>(id));
  // `result` stays unwritten when no handle can be made. For RegCreateKeyEx the key has by then
  // been created in the store, and this error does not undo that.
  if (!handle) return ERROR_TOO_MANY_OPEN_FILES;
  *result = static_cast<HKEY>(handle);
  return ERROR_SUCCESS;
}

// Runs an operation on the key behind a handle.
template <class F>
LONG OnKey(HKEY key, F&& operation) {
  // A handle that resolves to no key id ends the call here, before WithStore is entered.
  const auto id = ResolveKey(key);
  if (!id) return ERROR_INVALID_HANDLE;
  // The operation's own error code becomes the result of the whole call.
  return WithStore([&](Store& store) { return operation(store, *id); });
}

}  // namespace

extern "C" {

LONG RegOpenKeyEx(HKEY key, LPCWSTR sub_key, DWORD, REGSAM, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  KeyId opened = 0;
  // OpenKey writes `opened` only on success, so NewKeyHandle is never given the initial 0.
  const LONG error = OnKey(key, [&](Store& store, KeyId base) {
    return store.OpenKey(base, View(sub_key), opened);
  });
  return error == ERROR_SUCCESS ? NewKeyHandle(opened, result) : error;
}

LONG RegCreateKeyEx(HKEY key, LPCWSTR sub_key, DWORD, LPWSTR, DWORD, REGSAM,
                    LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  KeyId opened = 0;
  bool created = false;
  const LONG error = OnKey(key, [&](Store& store, KeyId base) {
    return store.CreateKey(base, View(sub_key), opened, created);
  });
  if (error != ERROR_SUCCESS) return error;
  // `created` is true when at least one name of the path was new, so creating "A\B" below an
  // existing A reports a new key. This is written before the handle is made, so it can be set even
  // when the call returns ERROR_TOO_MANY_OPEN_FILES.
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return NewKeyHandle(opened, result);
}

LONG RegCloseKey(HKEY key) {
  // Predefined roots are constants that the caller never opened, so closing one succeeds and
  // changes nothing.
  if (ce::registry::IsPredefinedRoot(key)) return ERROR_SUCCESS;
  // The typed lookup keeps this call from closing a handle that belongs to another kind of object.
  if (!ce::LookupHandleAs<ce::registry::RegistryKey>(key)) return ERROR_INVALID_HANDLE;
  // The lookup and the close are two separate steps, so the result of the close is checked as
  // well.
  return ce::CloseHandleEntry(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Every call commits before it returns, so there is nothing left to flush.
LONG RegFlushKey(HKEY key) {
  // A handle can outlive its key, so the existence check is what gives the result here.
  return OnKey(key, [](Store& store, KeyId id) {
    return store.KeyExists(id) ? ERROR_SUCCESS : ERROR_KEY_DELETED;
  });
}

LONG RegQueryValueEx(HKEY key, LPCWSTR value_name, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD data_size) {
  // Without a size the room in `data` is unknown. CopyValue makes the same test, but only after it
  // has found the value and written its type.
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  return OnKey(key, [&](Store& store, KeyId id) {
    return store.QueryValue(id, View(value_name), {type, data, data_size});
  });
}

LONG RegSetValueEx(HKEY key, LPCWSTR value_name, DWORD, DWORD type, const BYTE* data,
                   DWORD data_size) {
  // Null data is accepted only together with a size of zero.
  if (!data && data_size) return ERROR_INVALID_PARAMETER;
  return OnKey(key, [&](Store& store, KeyId id) {
    return store.SetValue(id, View(value_name), type, data, data_size);
  });
}

LONG RegDeleteValue(HKEY key, LPCWSTR value_name) {
  return OnKey(key, [&](Store& store, KeyId id) {
    return store.DeleteValue(id, View(value_name));
  });
}

LONG RegDeleteKey(HKEY key, LPCWSTR sub_key) {
  return OnKey(key, [&](Store& store, KeyId id) { return store.DeleteKey(id, View(sub_key)); });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD name_length, LPDWORD,
                  LPWSTR key_class, LPDWORD class_length, PFILETIME last_write) {
  const LONG error = OnKey(key, [&](Store& store, KeyId id) {
    return store.EnumKey(id, index, name, name_length);
  });
  // After ERROR_MORE_DATA the class and time outputs are left alone, while `name_length` already
  // holds the name's full length.
  if (error != ERROR_SUCCESS) return error;
  // Keys have no class, and their write times are not kept.
  if (key_class && class_length && *class_length) key_class[0] = 0;
  // The line above reads this length as the room in `key_class`, so it may be cleared only
  // afterwards.
  if (class_length) *class_length = 0;
  if (last_write) *last_write = {};
  return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD name_length, LPDWORD,
                  LPDWORD type, LPBYTE data, LPDWORD data_size) {
  // A missing name buffer or name length is not tested here; CopyName refuses it once the entry
  // has been found.
  if (data && !data_size) return ERROR_INVALID_PARAMETER;
  return OnKey(key, [&](Store& store, KeyId id) {
    return store.EnumValue(id, index, name, name_length, {type, data, data_size});
  });
}

LONG RegQueryInfoKey(HKEY key, LPWSTR key_class, LPDWORD class_length, LPDWORD, LPDWORD sub_keys,
                     LPDWORD max_sub_key_length, LPDWORD max_class_length, LPDWORD values,
                     LPDWORD max_value_name_length, LPDWORD max_value_length,
                     LPDWORD security_descriptor_size, PFILETIME last_write) {
  // The store fills this local copy first, so a failed call leaves all of the caller's variables
  // as they were.
  Store::KeyInfo info;
  const LONG error = OnKey(key, [&](Store& store, KeyId id) { return store.QueryInfo(id, info); });
  if (error != ERROR_SUCCESS) return error;
  if (key_class && class_length && *class_length) key_class[0] = 0;
  if (class_length) *class_length = 0;
  if (sub_keys) *sub_keys = info.sub_keys;
  if (max_sub_key_length) *max_sub_key_length = info.max_sub_key_length;
  if (max_class_length) *max_class_length = 0;
  if (values) *values = info.values;
  // QueryInfo has already turned the name lengths into UTF-16 units, while `max_value_length`
  // below counts bytes.
  if (max_value_name_length) *max_value_name_length = info.max_value_name_length;
  if (max_value_length) *max_value_length = info.max_value_length;
  if (security_descriptor_size) *security_descriptor_size = 0;
  if (last_write) *last_write = {};
  return ERROR_SUCCESS;
}

}  // extern "C"
