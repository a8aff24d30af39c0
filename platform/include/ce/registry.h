// The registry: keys below four predefined roots, each with named, typed values. Names of keys and
// values ignore case and keep the case they were created with; the empty value name is the key's
// default value. Every call returns an error code (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ...).
#pragma once

#include "ce/errors.h"
#include "ce/types.h"

// The predefined roots carry the device's values; they are not entries of the handle table.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u));

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;

// RegCreateKeyEx's disposition.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;

// Access rights are accepted and not enforced: every process of the device may read and write.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// Limits of the device's registry, in UTF-16 units without the terminator.
inline constexpr DWORD MAX_REG_KEY_NAME = 255;
inline constexpr DWORD MAX_REG_VALUE_NAME = 255;

extern "C" {
LONG RegOpenKeyEx(HKEY key, LPCWSTR sub_key, DWORD options, REGSAM desired, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCWSTR sub_key, DWORD reserved, LPWSTR key_class, DWORD options,
                    REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result,
                    LPDWORD disposition);
LONG RegCloseKey(HKEY key);
LONG RegFlushKey(HKEY key);
LONG RegQueryValueEx(HKEY key, LPCWSTR value_name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD data_size);
LONG RegSetValueEx(HKEY key, LPCWSTR value_name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD data_size);
LONG RegDeleteValue(HKEY key, LPCWSTR value_name);
// Deletes the key with everything below it, as the device does.
LONG RegDeleteKey(HKEY key, LPCWSTR sub_key);
LONG RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD name_length, LPDWORD reserved,
                  LPWSTR key_class, LPDWORD class_length, PFILETIME last_write);
LONG RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD name_length, LPDWORD reserved,
                  LPDWORD type, LPBYTE data, LPDWORD data_size);
LONG RegQueryInfoKey(HKEY key, LPWSTR key_class, LPDWORD class_length, LPDWORD reserved,
                     LPDWORD sub_keys, LPDWORD max_sub_key_length, LPDWORD max_class_length,
                     LPDWORD values, LPDWORD max_value_name_length, LPDWORD max_value_length,
                     LPDWORD security_descriptor_size, PFILETIME last_write);
}
