/*
 * Reads and writes the registry values that hold the theme choice and the list of known theme
 * folders, and signals the shell. Each function opens its own CRegistry, so no state is kept
 * between calls. A new choice has to be written before TellShellToReload is called, since the
 * message carries no data.
 */
#include "themes/theme_settings.h"

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"

namespace zepskins {
namespace {

// The fallback is returned without checking that it exists.
std::u16string ReadFolderOr(CRegistry& registry, LPCWSTR value, const std::u16string& fallback) {
  std::u16string folder;
  registry.ReadStringDef(value, folder, fallback);
  return DirectoryExists(folder) ? folder : fallback;
}

std::u16string ValueName(std::size_t index) {
  const std::string digits = std::to_string(index);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

std::u16string InstallFolder() {
  CRegistry registry;
  std::u16string folder;
  if (registry.Open(kShellSettingsKey)) registry.ReadString(kInstallFolderValue, folder);
  // The result must end in a backslash because InstalledThemesFolder appends "Themes\" directly;
  // the default already has one.
  return folder.empty() ? std::u16string(kDefaultInstallFolder) : AddBackslash(folder);
}

std::u16string InstalledThemesFolder() { return InstallFolder() + u"Themes\\"; }

CurrentThemes ReadCurrentThemes() {
  const std::u16string themes = InstalledThemesFolder();
  CRegistry registry;
  registry.Open(kShellSettingsKey, true);
  return CurrentThemes{ReadFolderOr(registry, kPortraitThemeValue, themes + u"Default Portrait"),
                       ReadFolderOr(registry, kLandscapeThemeValue, themes + u"Default Landscape")};
}

void WriteCurrentThemes(const CurrentThemes& themes) {
  CRegistry registry;
  if (!registry.Open(kShellSettingsKey, true)) return;
  registry.WriteString(kPortraitThemeValue, themes.portrait);
  registry.WriteString(kLandscapeThemeValue, themes.landscape);
}

void TellShellToReload() {
  const UINT reload = RegisterWindowMessage(kReloadMessage);
  // RegisterWindowMessage gives 0 on failure, which must not be posted as a message number.
  if (HWND shell = FindWindow(kShellWindowClass, nullptr); shell && reload != 0) {
    PostMessage(shell, reload, 0, 0);
  }
}

std::vector<std::u16string> ReadKnownThemeFolders() {
  std::vector<std::u16string> folders;
  CRegistry registry;
  if (!registry.Open(kKnownThemesKey, true)) return folders;
  for (std::size_t index = 0;; ++index) {
    const std::u16string name = ValueName(index);
    // The first gap ends the list: with "0", "1" and "3" stored, "3" is not read.
    if (!registry.ValueExists(name.c_str())) break;
    std::u16string folder;
    registry.ReadString(name.c_str(), folder);
    folders.push_back(std::move(folder));
  }
  return folders;
}

void SaveKnownThemeFolders(const std::vector<std::u16string>& folders) {
  CRegistry registry;
  // Without the delete, going from five folders to three would leave "3" and "4" behind, and the
  // next read would return them.
  registry.DeleteKey(kKnownThemesKey);
  if (!registry.Open(kKnownThemesKey, true)) return;
  for (std::size_t index = 0; index < folders.size(); ++index) {
    registry.WriteString(ValueName(index).c_str(), folders[index]);
  }
}

}  // namespace zepskins
