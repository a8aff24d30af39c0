/*
 * Keeps the last visibility of docks in one map, created on first use and shared by the functions
 * below.
 */
#include "engine/items/dock_visibility.h"

#include <map>

namespace {

std::map<std::u16string, bool>& Table() {
  static std::map<std::u16string, bool> table;
  return table;
}

}  // namespace

std::u16string DockVisibilityKey(std::u16string_view pageName, std::u16string_view dockName) {
  std::u16string key(pageName);
  key += u"::";
  key += dockName;
  return key;
}

namespace dock_visibility {

std::optional<bool> Find(const std::u16string& key) {
  const auto found = Table().find(key);
  // An unknown key gives nullopt rather than false, so a dock never recorded can be told from a
  // hidden one.
  if (found == Table().end()) return std::nullopt;
  return found->second;
}

void Set(const std::u16string& key, bool visible) { Table()[key] = visible; }

void Erase(const std::u16string& key) { Table().erase(key); }

void Clear() { Table().clear(); }

}  // namespace dock_visibility
