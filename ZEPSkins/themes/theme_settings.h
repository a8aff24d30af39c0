// What ZEPSkins keeps in the registry and shares with ZEPShell, all under HKEY_CURRENT_USER: the
// installation folder, the portrait and landscape theme folders ZEPShell shows, and the theme
// folders found by device scans.
#pragma once

#include <string>
#include <vector>

namespace zepskins {

inline constexpr const char16_t* kShellSettingsKey = u"Software\\Murrelkin\\Morvix Desktop";
inline constexpr const char16_t* kInstallFolderValue = u"InstlDir";
inline constexpr const char16_t* kPortraitThemeValue = u"Portrait Theme";
inline constexpr const char16_t* kLandscapeThemeValue = u"Landscape Theme";
inline constexpr const char16_t* kKnownThemesKey = u"Software\\Murrelkin\\ZEPSkins\\ZEP Themes";
inline constexpr const char16_t* kDefaultInstallFolder = u"\\Program Files\\Murrelkin\\Morvix Desktop\\";
inline constexpr const char16_t* kShellWindowClass = u"MorvixDesktopWindow";
inline constexpr const char16_t* kReloadMessage = u"ZEP_ReloadConfig";

// The installation folder ending in "\": "InstlDir", or the default when it is missing or empty.
std::u16string InstallFolder();
// The installation's themes folder: the installation folder followed by "Themes\".
std::u16string InstalledThemesFolder();

struct CurrentThemes {
  std::u16string portrait;
  std::u16string landscape;
};

// The stored folders, each replaced by its default ("Themes\Default Portrait" or "Themes\Default
// Landscape" in the installation) when missing or no longer a folder. Nothing is written back.
CurrentThemes ReadCurrentThemes();
// Writes both folders, always.
void WriteCurrentThemes(const CurrentThemes& themes);
// Posts "ZEP_ReloadConfig" to ZEPShell's window; nothing when it is not running.
void TellShellToReload();

// The folders stored as "0", "1", ... up to the first value that is missing.
std::vector<std::u16string> ReadKnownThemeFolders();
// Deletes the key and writes the folders anew from "0" without gaps.
void SaveKnownThemeFolders(const std::vector<std::u16string>& folders);

}  // namespace zepskins
