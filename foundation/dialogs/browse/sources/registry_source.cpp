/*
 * Turns a text position into registry rows and joins names back into positions. The browser lists
 * a position, then passes it with a chosen row's name to one of the two joining functions, whose
 * result for a key can be listed in turn.
 */
#include "foundation/dialogs/browse/sources/registry_source.h"

#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

std::vector<RegistryRow> ListRegistry(std::u16string_view position) {
  std::vector<RegistryRow> rows;
  if (position == u"\\") {
    for (const RegistryRoot& root : kRegistryRoots) rows.push_back({std::u16string(root.name), true});
    return rows;
  }
  const std::size_t slash = position.find(u'\\');
  const std::u16string_view rootName = position.substr(0, slash);
  // "HKEY_USERS\A\B" splits at 10 into the root and "A\B"; without a backslash the key path is
  // empty and the root itself is opened.
  const std::u16string keyPath(slash == std::u16string_view::npos ? std::u16string_view() : position.substr(slash + 1));
  CRegistry registry;
  registry.root = HKEY_CURRENT_USER;
  for (const RegistryRoot& root : kRegistryRoots) {
    if (root.name == rootName) registry.root = root.key;
  }
  if (!registry.Open(keyPath.c_str(), false)) return rows;
  std::vector<std::u16string> names;
  registry.EnumKeys(names);
  for (std::u16string& name : names) rows.push_back({std::move(name), true});
  names.clear();
  registry.EnumValues(names);
  for (std::u16string& name : names) rows.push_back({std::move(name), false});
  registry.Close();
  return rows;
}

std::u16string RegistryKeyPosition(std::u16string_view position, std::u16string_view name) {
  // At the top the position is only "\", which must not precede a root name.
  if (position.size() < 2) return std::u16string(name);
  return AddBackslash(position) + std::u16string(name);
}

std::u16string RegistryValuePath(std::u16string_view position, std::u16string_view name) {
  if (position.empty()) return std::u16string(name);
  return AddBackslash(position) + std::u16string(name);
}
