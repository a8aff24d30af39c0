/*
 * Keeps one record for the program, one for the core library and one for each loaded library, and
 * hands out the record's address as the module handle. Loads of the same file are counted on one
 * record; DllMain runs on the first load and on the last free, both times without the lock. The
 * public functions at the end reach the single registry through Modules, except the symbol lookup,
 * which works on a record alone.
 */
#include "kernel/module/module_registry.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "ce/errors.h"
#include "ce/module.h"
#include "kernel/files/name_fold.h"
#include "kernel/module/module_loader.h"
#include "kernel/module/program_identity.h"

namespace ce {
namespace {

using DllMainProc = BOOL (*)(HINSTANCE, DWORD, LPVOID);

// The link map identifies a loaded object, so two handles to the same library compare equal
// through it.
link_map* LinkMapOf(void* dl) {
  link_map* map = nullptr;
  return dl && ::dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 ? map : nullptr;
}

// Asks the dynamic linker which file holds the code of CoreModule, which is the core library
// itself. The path is empty when it cannot tell.
std::filesystem::path CoreHostPath() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&CoreModule), &info) == 0 || !info.dli_fname) return {};
  return info.dli_fname;
}

// Matches "phone" and "phone.dll" to a module whose file is "phone.dll", in any case.
bool NameMatches(std::u16string_view wanted, std::u16string_view file) {
  if (NamesEqual(wanted, file)) return true;
  // "phone" has 5 characters and "phone.dll" 9, so the sizes must differ by 4. That test also
  // keeps the substr calls below within the name. A wanted name with a dot has to match in full.
  return wanted.find(u'.') == std::u16string_view::npos && file.size() == wanted.size() + 4 &&
         NamesEqual(file.substr(wanted.size()), u".dll") &&
         NamesEqual(file.substr(0, wanted.size()), wanted);
}

// Records are held by unique_ptr so that their addresses, which callers keep as handles, survive
// growth of the vector.
class Registry {
 public:
  Registry() {
    program_.host_path = ProgramHostPath();
    program_.device_path = ProgramDevicePath();
    // A null file name gives a handle to the running program itself.
    program_.dl = ::dlopen(nullptr, RTLD_NOW);
    program_.permanent = true;
    core_.host_path = CoreHostPath();
    core_.device_path = kCoreDevicePath;
    // RTLD_NOLOAD returns the copy already in the process and never loads a second one.
    core_.dl = ::dlopen(core_.host_path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    core_.permanent = true;
  }

  // Compares addresses and does not read through the handle, so a stale or foreign value gives
  // null. The lock ends with the call: a library's record stays valid only while a load of it is
  // held.
  ModuleRecord* Find(HMODULE handle) {
    if (!handle) return &program_;
    auto* wanted = reinterpret_cast<ModuleRecord*>(handle);
    if (wanted == &program_ || wanted == &core_) return wanted;
    std::lock_guard lock(mutex_);
    auto it = std::find_if(libraries_.begin(), libraries_.end(),
                           [&](const auto& record) { return record.get() == wanted; });
    return it == libraries_.end() ? nullptr : it->get();
  }

  // The core library and the program come first, so a loaded library of the same name cannot hide
  // them.
  ModuleRecord* FindByName(std::u16string_view name) {
    if (NameMatches(name, DeviceFileName(core_.device_path))) return &core_;
    if (NameMatches(name, DeviceFileName(program_.device_path))) return &program_;
    std::lock_guard lock(mutex_);
    for (const auto& record : libraries_)
      if (NameMatches(name, DeviceFileName(record->device_path))) return record.get();
    return nullptr;
  }

  HMODULE Load(const std::filesystem::path& host_path, std::u16string device_path) {
    // Held from the search to the insertion, so two threads loading one file cannot both add a
    // record.
    std::unique_lock lock(mutex_);
    std::error_code error;
    for (const auto& record : libraries_) {
      // Compares the files themselves, so a link or another spelling of the path finds the same
      // record. With the error argument a path that cannot be examined counts as different instead
      // of throwing.
      if (std::filesystem::equivalent(record->host_path, host_path, error)) {
        ++record->load_count;
        return Handle(record.get());
      }
    }
    if (std::filesystem::equivalent(core_.host_path, host_path, error)) return Handle(&core_);
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // the library's symbols out of the lookups of others.
    void* dl = ::dlopen(host_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
      SetLastError(ERROR_BAD_EXE_FORMAT);
      return nullptr;
    }
    auto record = std::make_unique<ModuleRecord>();
    record->host_path = host_path;
    record->device_path = std::move(device_path);
    record->dl = dl;
    record->load_count = 1;
    ModuleRecord* loaded = record.get();
    libraries_.push_back(std::move(record));
    // DllMain may load other libraries: it runs without the lock, and the record is already
    // findable so that it can ask for its own handle.
    lock.unlock();
    // A refusal takes the record out again and closes the library, with no detach call.
    if (!CallDllMain(*loaded, DLL_PROCESS_ATTACH)) {
      Remove(loaded);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
    return Handle(loaded);
  }

  // After two loads the first call lowers the count to 1 and returns; the second reaches 0, calls
  // DllMain and unloads. The program and the core library are permanent, so freeing them succeeds
  // and changes nothing.
  bool Free(HMODULE handle) {
    ModuleRecord* record = Find(handle);
    if (!record) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    if (record->permanent) return true;
    {
      std::lock_guard lock(mutex_);
      if (--record->load_count > 0) return true;
    }
    // Runs before Remove, so DllMain still finds its own handle, and outside the lock, because it
    // may call module functions that take it.
    CallDllMain(*record, DLL_PROCESS_DETACH);
    Remove(record);
    return true;
  }

  HMODULE Program() { return Handle(&program_); }
  HMODULE Core() { return Handle(&core_); }

 private:
  static HMODULE Handle(ModuleRecord* record) { return reinterpret_cast<HMODULE>(record); }

  // A library without a DllMain of its own counts as having accepted. FindModuleSymbol keeps the
  // DllMain of a dependency from being called in its place.
  static bool CallDllMain(const ModuleRecord& record, DWORD reason) {
    auto* entry = reinterpret_cast<DllMainProc>(FindModuleSymbol(record, "DllMain"));
    if (!entry) return true;
    return entry(Handle(const_cast<ModuleRecord*>(&record)), reason, nullptr) != FALSE;
  }

  void Remove(ModuleRecord* record) {
    std::unique_ptr<ModuleRecord> owned;
    {
      std::lock_guard lock(mutex_);
      auto it = std::find_if(libraries_.begin(), libraries_.end(),
                             [&](const auto& entry) { return entry.get() == record; });
      if (it == libraries_.end()) return;
      // Ownership moves out under the lock, but dlclose runs after it is released, since the
      // library's destructors may call back into the registry.
      owned = std::move(*it);
      libraries_.erase(it);
    }
    ::dlclose(owned->dl);
  }

  ModuleRecord program_;
  ModuleRecord core_;
  // Guards libraries_ and the load counts in its records. program_ and core_ do not change after
  // construction and are read without it.
  std::mutex mutex_;
  std::vector<std::unique_ptr<ModuleRecord>> libraries_;
};

// The registry is built on first use. Its constructor must not call Modules, directly or through
// the public functions, because the static is still being initialised then.
Registry& Modules() {
  static auto* registry = new Registry;  // modules stay reachable while other statics are torn down
  return *registry;
}

}  // namespace

const ModuleRecord* FindModule(HMODULE module) { return Modules().Find(module); }
HMODULE ProgramModule() { return Modules().Program(); }
HMODULE CoreModule() { return Modules().Core(); }

// dlsym also searches the libraries a module depends on, so the owner of the address found is
// compared with the module. If a library has no DllMain but one it links to does, the result is
// null rather than the other's function.
void* FindModuleSymbol(const ModuleRecord& module, const char* name) {
  link_map* own = LinkMapOf(module.dl);
  void* symbol = own ? ::dlsym(module.dl, name) : nullptr;
  if (!symbol) return nullptr;
  Dl_info info{};
  link_map* owner = nullptr;
  if (::dladdr1(symbol, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0) return nullptr;
  return owner == own ? symbol : nullptr;
}

HMODULE LoadModuleFile(const std::filesystem::path& host_path, std::u16string device_path) {
  return Modules().Load(host_path, std::move(device_path));
}

bool FreeModule(HMODULE module) { return Modules().Free(module); }

// Sets no error when nothing matches; GetModuleHandle adds its own.
HMODULE FindModuleByName(std::u16string_view name) {
  return reinterpret_cast<HMODULE>(Modules().FindByName(name));
}

}  // namespace ce
