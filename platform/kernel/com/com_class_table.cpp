/*
 * Keeps the process-wide map from class id to factory function, with the free functions at the end
 * forwarding to one shared table. Each public method of the table takes its mutex for the whole
 * search and change. A lookup copies the factory pointer out, so the caller runs the factory after
 * the lock is released, and unregistering a class does not wait for a factory already fetched.
 */
#include "kernel/com/com_class_table.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace ce {
namespace {

struct ClassEntry {
  CLSID clsid;
  ComFactory factory;
};

// A handful of classes: a vector searched in order beats a map here.
class ClassTable {
 public:
  void Register(REFCLSID clsid, ComFactory factory) {
    std::lock_guard lock(mutex_);
    if (auto it = Find(clsid); it != entries_.end())
      it->factory = factory;
    else
      entries_.push_back({clsid, factory});
  }

  bool Unregister(REFCLSID clsid) {
    std::lock_guard lock(mutex_);
    auto it = Find(clsid);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  std::optional<ComFactory> Lookup(REFCLSID clsid) {
    std::lock_guard lock(mutex_);
    auto it = Find(clsid);
    if (it == entries_.end()) return std::nullopt;
    return it->factory;
  }

 private:
  // Call with mutex_ held, and use the iterator before releasing it: an insertion or erasure can
  // invalidate it.
  std::vector<ClassEntry>::iterator Find(REFCLSID clsid) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const ClassEntry& entry) { return IsEqualGUID(entry.clsid, clsid); });
  }

  std::mutex mutex_;
  std::vector<ClassEntry> entries_;
};

ClassTable& Table() {
  static auto* table = new ClassTable;  // classes may be created while other statics are torn down
  return *table;
}

}  // namespace

void RegisterComClass(REFCLSID clsid, ComFactory factory) { Table().Register(clsid, factory); }
bool UnregisterComClass(REFCLSID clsid) { return Table().Unregister(clsid); }
std::optional<ComFactory> FindComClass(REFCLSID clsid) { return Table().Lookup(clsid); }

}  // namespace ce
