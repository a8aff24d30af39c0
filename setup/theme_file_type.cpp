/*
 * Registers a file type under HKEY_CLASSES_ROOT in two linked parts: the extension key's default
 * value names the type key, and the type key holds the description, icon and open command. Removal
 * deletes both keys by the same constants.
 */
#include "setup/theme_file_type.h"

#include <windows.h>

#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

namespace {

constexpr char16_t kExtensionKey[] = u".zepskin";
constexpr char16_t kTypeKey[] = u"ZEP.Theme";

// An empty value name means the key's default value; if the key can't be opened, nothing is
// written and the caller isn't told.
void WriteDefault(const char16_t* path, const std::u16string& value) {
  CRegistry key;
  key.root = HKEY_CLASSES_ROOT;
  if (key.Open(path, true)) key.WriteString(u"", value);
}

}  // namespace

std::u16string CabFileTypeIcon() {
  CRegistry extension;
  extension.root = HKEY_CLASSES_ROOT;
  std::u16string type;
  if (!extension.Open(u".cab") || !extension.ReadString(u"", type)) return {};
  if (type.empty() || type.find(u'\\') != std::u16string::npos) return {};
  CRegistry icon;
  icon.root = HKEY_CLASSES_ROOT;
  std::u16string value;
  // A type named "CabFile" would be looked up at "CabFile\DefaultIcon".
  if (!icon.Open((type + u"\\DefaultIcon").c_str()) || !icon.ReadString(u"", value)) return {};
  return value;
}

void RegisterThemeFileType(const std::u16string& installDir) {
  const std::u16string folder = AddBackslash(installDir);
  // The icon is copied once, so later changes to the ".cab" icon aren't followed.
  std::u16string icon = CabFileTypeIcon();
  if (icon.empty()) icon = u"\"" + folder + u"ZEPShell.exe\",0";
  WriteDefault(kExtensionKey, kTypeKey);
  WriteDefault(kTypeKey, u"Morvix Desktop Theme");
  WriteDefault(u"ZEP.Theme\\DefaultIcon", icon);
  WriteDefault(u"ZEP.Theme\\shell\\open\\command", u"\"" + folder + u"ZEPSkins.exe\" /F%1");
}

void DeregisterThemeFileType() {
  CRegistry classes;
  classes.root = HKEY_CLASSES_ROOT;
  classes.DeleteKey(kExtensionKey);
  classes.DeleteKey(kTypeKey);
}
