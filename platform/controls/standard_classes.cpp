/*
 * Collects the window classes of the controls and registers them on request. Sources add entries
 * to one shared table, guarded by its mutex, during static initialisation. The hook set here gives
 * the window system the function that later walks the table.
 */
#include "controls/standard_classes.h"

#include <mutex>
#include <vector>

#include "gwes/window/window_class.h"

namespace ce::controls {
namespace {

struct Table {
  std::mutex mutex;
  std::vector<StandardClass> classes;
};

Table& Classes() {
  // Built on the first call, so it exists whichever source's initialiser runs first.
  static auto* table = new Table;  // filled by static initialisers of other sources
  return *table;
}

const bool kHooked = (gwes::SetSystemClassRegistrar(&RegisterStandardClasses), true);

}  // namespace

bool AddStandardClass(const StandardClass& cls) {
  auto& table = Classes();
  std::lock_guard lock(table.mutex);
  table.classes.push_back(cls);
  return true;
}

void RegisterStandardClasses() {
  std::vector<StandardClass> classes;
  {
    auto& table = Classes();
    std::lock_guard lock(table.mutex);
    // The list is copied so that the mutex isn't held while RegisterClass runs.
    classes = table.classes;
  }
  for (const StandardClass& cls : classes) {
    WNDCLASS wc{};
    wc.style = cls.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = cls.proc;
    wc.cbWndExtra = cls.window_extra;
    wc.hbrBackground = cls.background;
    wc.lpszClassName = cls.name;
    RegisterClass(&wc);  // a class the program registered itself under that name stays
  }
}

}  // namespace ce::controls
