// The process's loaded modules. An HMODULE/HINSTANCE is the address of a ModuleRecord: the
// program itself, libce ("coredll.dll"), and each library loaded by LoadLibrary. A record lives
// until its library's last FreeLibrary (the program's and libce's for the whole run), so other
// areas (resources) can read a module's file and symbols through it.
#pragma once

#include <filesystem>
#include <string>

#include "ce/types.h"

namespace ce {

struct ModuleRecord {
  std::filesystem::path host_path;  // the ELF file
  std::u16string device_path;       // "\Windows\phone.dll"; the host path's name outside the device
  void* dl = nullptr;               // dlopen handle (the program's: dlopen(nullptr))
  int load_count = 0;               // LoadLibrary calls not yet freed; 0 for the program and libce
  bool permanent = false;           // the program and libce are never unloaded
};

// The record behind a handle; null when the handle names no loaded module. NULL gives the program.
const ModuleRecord* FindModule(HMODULE module);
HMODULE ProgramModule();
HMODULE CoreModule();

// The symbol of that name defined by the module itself (not by a library it depends on).
void* FindModuleSymbol(const ModuleRecord& module, const char* name);

}  // namespace ce
