// LoadLibrary, FreeLibrary, GetModuleHandle, GetProcAddress and GetModuleFileName over the
// process's module registry; GetModuleFileName also names the program of a process handle.
#include <algorithm>
#include <string_view>

#include "ce/errors.h"
#include "ce/module.h"
#include "kernel/files/host_name.h"
#include "kernel/module/module_loader.h"
#include "kernel/module/module_registry.h"
#include "kernel/module/program_identity.h"
#include "kernel/process/process_program.h"

namespace {

// Only the file name counts, so "coredll" and "\Windows\coredll.dll" both name the core library,
// whatever the folder.
bool IsCoreName(std::u16string_view name) {
  return ce::FindModuleByName(ce::DeviceFileName(name)) == ce::CoreModule();
}

FARPROC AsProc(void* symbol) { return reinterpret_cast<FARPROC>(symbol); }

// A library lists its ordinals in a table it exports under a fixed symbol. The ordinal is turned
// into a name there, and the name is then looked up like any other. No table, no entry or an entry
// without a name gives null.
void* FindOrdinal(const ce::ModuleRecord& module, WORD ordinal) {
  const auto* table =
      static_cast<const CeOrdinalTable*>(ce::FindModuleSymbol(module, kCeOrdinalTableSymbol));
  if (!table || !table->entries) return nullptr;
  const auto* end = table->entries + table->count;
  const auto* entry = std::find_if(table->entries, end,
                                   [&](const CeOrdinalExport& e) { return e.ordinal == ordinal; });
  return entry == end || !entry->name ? nullptr : ce::FindModuleSymbol(module, entry->name);
}

}  // namespace

// The core library is answered before any search on disk and takes no load count. For other names
// FindLibrary or LoadModuleFile has set the error when null comes back.
extern "C" HMODULE LoadLibrary(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::u16string_view wanted(name);
  if (IsCoreName(wanted)) return ce::CoreModule();
  auto location = ce::FindLibrary(wanted);
  if (!location) return nullptr;
  return ce::LoadModuleFile(location->host_path, std::move(location->device_path));
}

// The flags are ignored, so DllMain runs whatever the caller passes.
extern "C" HMODULE LoadLibraryEx(LPCWSTR name, HANDLE, DWORD) { return LoadLibrary(name); }

extern "C" BOOL FreeLibrary(HMODULE module) { return ce::FreeModule(module) ? TRUE : FALSE; }

// Adds no load, so the caller must not balance it with FreeLibrary.
extern "C" HMODULE GetModuleHandle(LPCWSTR name) {
  if (!name) return ce::ProgramModule();
  HMODULE module = ce::FindModuleByName(ce::DeviceFileName(name));
  if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

// A null module stands for the program, as in FindModule.
extern "C" FARPROC GetProcAddress(HMODULE module, LPCWSTR name) {
  const ce::ModuleRecord* record = ce::FindModule(module);
  if (!record) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = nullptr;
  // A "pointer" that fits in 16 bits is an ordinal and must not be read as text; a null name
  // therefore counts as ordinal 0.
  if (IS_INTRESOURCE(name)) {
    symbol = FindOrdinal(*record, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
  } else if (auto utf8 = ce::ToHostName(name)) {
    symbol = ce::FindModuleSymbol(*record, utf8->c_str());
  }
  if (!symbol) SetLastError(ERROR_PROC_NOT_FOUND);
  return AsProc(symbol);
}

// A null module names the program. The module registry is asked first, and only a value it does
// not know is tried as a process handle.
extern "C" DWORD GetModuleFileName(HMODULE module, LPWSTR buffer, DWORD size) {
  std::u16string path;
  if (const ce::ModuleRecord* record = ce::FindModule(module)) {
    path = record->device_path;
  } else if (auto program = ce::ProcessProgramPath(reinterpret_cast<HANDLE>(module))) {
    // As on the device, a process handle names the program that process runs.
    path = std::move(*program);
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // One place is kept for the terminator: a path of 20 characters with size 8 copies 7, returns 7
  // and sets ERROR_INSUFFICIENT_BUFFER. Size 0 has been turned away above, so size - 1 cannot
  // wrap.
  const DWORD copied = static_cast<DWORD>(std::min<std::size_t>(path.size(), size - 1));
  std::copy_n(path.data(), copied, buffer);
  buffer[copied] = 0;
  if (copied < path.size()) SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return copied;
}
