// Libraries and modules. Device libraries are ELF shared objects under their device names
// ("phone.dll"), searched in the program's folder and then in "\Windows"; libce itself is
// "coredll.dll". An HMODULE (= HINSTANCE) names a loaded module of the process.
#pragma once

#include "ce/types.h"

// An entry of unknown type: callers cast it to the entry's own type (void (*)() casts cleanly).
using FARPROC = void (*)();

// A name argument that carries a number instead (a resource id, an export ordinal): any value
// below 0x10000 in place of a string.
inline LPWSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(id)); }
inline constexpr bool IS_INTRESOURCE(ULONG_PTR value) { return (value >> 16) == 0; }
inline bool IS_INTRESOURCE(LPCWSTR name) { return IS_INTRESOURCE(reinterpret_cast<ULONG_PTR>(name)); }

// Reasons passed to a library's DllMain(HINSTANCE, DWORD reason, LPVOID reserved), which is called
// when the library exports it under that name (extern "C").
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

// Exports by ordinal. A library that exports by number defines, with C linkage, the table
// CeOrdinalExports mapping each ordinal to the name of one of its extern "C" functions:
//
//   constexpr CeOrdinalExport kExports[] = {{240, "InitializeCustomItem"}, {241, "CustomItemOptionsDlgProc"}};
//   extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);
//
// GetProcAddress(module, MAKEINTRESOURCE(240)) then gives the entry of that name.
struct CeOrdinalExport {
  WORD ordinal;
  const char* name;
};
struct CeOrdinalTable {
  const CeOrdinalExport* entries;
  std::size_t count;
};
template <std::size_t N>
constexpr CeOrdinalTable CeMakeOrdinalTable(const CeOrdinalExport (&entries)[N]) {
  return {entries, N};
}
inline constexpr char kCeOrdinalTableSymbol[] = "CeOrdinalExports";

extern "C" {
extern const CeOrdinalTable CeOrdinalExports;

HMODULE LoadLibrary(LPCWSTR name);
HMODULE LoadLibraryEx(LPCWSTR name, HANDLE reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
HMODULE GetModuleHandle(LPCWSTR name);
// By name (the export's extern "C" name, as UTF-16) or by ordinal (MAKEINTRESOURCE(n)).
FARPROC GetProcAddress(HMODULE module, LPCWSTR name);
// The module's device path; given a process handle (OpenProcess) in place of a module, the device
// path of the program that process runs.
DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size);
}
