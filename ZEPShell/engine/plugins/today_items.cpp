/*
 * Builds the registry paths of Today items and lists the items that can be hosted. The listing
 * lowers a library path before filtering it, completes a bare name and checks the file last.
 */
#include "engine/plugins/today_items.h"

#include <algorithm>
#include <cwctype>

#include <shlobj.h>
#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

namespace {

// Both searches cover the whole path, so the caller must lower it first, and a folder with
// "manila" in its name excludes the library too.
bool Excluded(const std::u16string& lowerPath) {
  return lowerPath.find(u"activecallplugin.dll") != std::u16string::npos ||
         lowerPath.find(u"manila") != std::u16string::npos;
}

}  // namespace

std::u16string TodayItemKey(std::u16string_view name) {
  return std::u16string(kTodayItemsKey) + u"\\" + std::u16string(name);
}

std::u16string LowerCase(std::u16string text) {
  for (char16_t& c : text) c = static_cast<char16_t>(towlower(c));
  return text;
}

StringList ListHostableTodayItems() {
  StringList names;
  CRegistry items;
  items.root = HKEY_LOCAL_MACHINE;
  if (!items.Open(std::u16string(kTodayItemsKey).c_str())) return names;
  StringList keys;
  items.EnumKeys(keys);
  for (const std::u16string& name : keys) {
    CRegistry item;
    item.root = HKEY_LOCAL_MACHINE;
    if (!item.Open(TodayItemKey(name).c_str())) continue;
    std::u16string path;
    item.ReadStringDef(u"DLL", path, u"");
    path = LowerCase(path);
    if (path.empty() || Excluded(path)) continue;
    // No backslash at all makes a name bare: weather.dll gets the Windows folder in front,
    // sub\weather.dll stays as it is.
    if (path.find(u'\\') == std::u16string::npos) path = AddBackslash(GetSpecialFolder(nullptr, CSIDL_WINDOWS)) + path;
    if (FileExists(path)) names.push_back(name);
  }
  return names;
}
