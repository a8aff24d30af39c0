/*
 * Does the setup work around the installer's file copy. InstallInit clears the way by stopping
 * services, moving their libraries aside and deleting old icons; InstallExit then puts shortcuts,
 * icons, libraries and services in place. It restarts the services named in stoppedServices_, so
 * both calls have to reach the same object. UninstallInit takes the registrations, shortcuts and
 * data folders away. Only a declined agreement makes InstallInit fail; results of the file
 * operations are not checked, and later steps run regardless.
 */
#include "setup/install_actions.h"

#include <shlobj.h>

#include "foundation/files/file_system.h"
#include "foundation/files/folders.h"
#include "foundation/files/path_text.h"
#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"
#include "foundation/version/version_reader.h"
#include "setup/folder_tree.h"
#include "setup/service_registration.h"
#include "setup/theme_file_type.h"

namespace {

// One row drives stopping, moving aside, restoring and registering a service. Both library fields
// are bare file names, joined to the Windows folder for the file operations.
struct PackageService {
  const char16_t* name;
  const char16_t* library;
  const char16_t* oldLibrary;
  const char16_t* prefix;
};

constexpr PackageService kServices[] = {
    {u"Murrelkin Volume", u"ZEPAudio.dll", u"ZEPAudio.old.dll", u"KMX"},
    {u"ZEP Service", u"ZEPSrv.dll", u"ZEPSrv.old.dll", u"ZEP"},
};

constexpr char16_t kSettingsKey[] = u"Software\\Murrelkin\\Morvix Desktop";
constexpr char16_t kProgramsSubfolder[] = u"Morvix Desktop";
constexpr char16_t kStartupShortcut[] = u"ZEPShell.lnk";
constexpr char16_t kQvgaIcons[] = u"SmallWeatherIconsQVGA";
constexpr char16_t kVgaIcons[] = u"SmallWeatherIconsVGA";
constexpr char16_t kForecastData[] = u"ForecastData";

struct ProgramShortcut {
  const char16_t* name;
  // Begins with a blank because it is appended directly to the quoted program path.
  const char16_t* arguments;
};

constexpr ProgramShortcut kProgramShortcuts[] = {
    {u"Page Menu.lnk", u" --pageMenu"},
    {u"Author Menu.lnk", u" --authorMenu"},
    {u"Quit ZEP.lnk", u" --quit"},
};

// A special folder with a trailing "\"; empty when the shell cannot name it.
std::u16string SpecialFolder(int csidl) { return AddBackslash(GetSpecialFolder(nullptr, csidl)); }

// The quotes keep a path with blanks in one piece, apart from the arguments that follow: "\Program
// Files\X\ZEPShell.exe" --quit.
std::u16string QuotedShell(const std::u16string& installDir) {
  return u"\"" + AddBackslash(installDir) + u"ZEPShell.exe\"";
}

void DeleteDeviceFile(const std::u16string& path) { DeleteFile(path.c_str()); }

void CreateShortcut(const std::u16string& path, std::u16string target) {
  // SHCreateShortcut takes pointers to writable text, hence this copy and the target passed by
  // value.
  std::u16string shortcut = path;
  SHCreateShortcut(shortcut.data(), target.data());
}

void CreateProgramShortcut(const std::u16string& programs, const std::u16string& name, const std::u16string& target) {
  // Without this the shortcut folder would be made from a bare relative name.
  if (programs.empty()) return;
  const std::u16string folder = programs + kProgramsSubfolder;
  CreateFolderPath(folder);
  CreateShortcut(folder + u"\\" + name, target);
}

// Moves every file matching "<letter>*.png" of the folder to its name without that first letter;
// an existing file of the new name stays and the move is skipped.
void RenameWeatherIcons(const std::u16string& folder, char16_t letter) {
  const std::u16string base = AddBackslash(folder);
  // Names are collected before any move: "qqx.png" becomes "qx.png", which a running search for
  // "q*.png" could find and shorten again.
  std::vector<std::u16string> names;
  WIN32_FIND_DATA found{};
  const HANDLE find = FindFirstFile((base + letter + u"*.png").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFile(find, &found));
  FindClose(find);
  for (const auto& name : names) {
    if (name.size() < 2) continue;
    MoveFile((base + name).c_str(), (base + name.substr(1)).c_str());
  }
}

void WriteInstalledVersion(HMODULE module, const std::u16string& installDir) {
  const CVersionReader version(module);
  std::u16string text;
  FormatText(text, u"%d.%d.%d.%d", version.major, version.minor, version.build, version.revision);
  CRegistry settings;
  settings.root = HKEY_CURRENT_USER;
  if (!settings.Open(kSettingsKey, true)) return;
  settings.WriteString(u"Version", text);
  settings.WriteString(u"InstlDir", installDir);
}

// The user's profiles win over the package's default.
void KeepProfiles(const std::u16string& installDir) {
  const std::u16string folder = AddBackslash(installDir);
  const std::u16string profiles = folder + u"profiles.dat";
  const std::u16string packaged = folder + u"profiles.install.dat";
  if (FileExists(profiles)) {
    DeleteDeviceFile(packaged);
  } else {
    // On a first installation the packaged file becomes profiles.dat, so the next installation
    // finds it and keeps it.
    MoveFile(packaged.c_str(), profiles.c_str());
  }
}

}  // namespace

InstallActions::InstallActions(HMODULE module, Agreement agreement)
    : module_(module), agreement_(std::move(agreement)) {}

bool InstallActions::InstallInit(HWND parent, bool previouslyInstalled, const std::u16string& installDir) {
  // An empty agreement_ asks nothing and counts as accepted.
  if (!previouslyInstalled && agreement_ && !agreement_(parent)) return false;
  // Names left from an earlier call on this object must not be restarted later.
  stoppedServices_.clear();
  for (const auto& service : kServices) {
    // Only a service whose deregistration succeeded is remembered for the restart.
    if (DeregisterDeviceService(service.name, service.prefix)) stoppedServices_.emplace_back(service.name);
  }
  // The libraries in use move aside instead of going: a failed copy can bring them back.
  if (const std::u16string windows = SpecialFolder(CSIDL_WINDOWS); !windows.empty()) {
    // MoveFile does not replace an existing file, so an old copy left behind would block the move
    // below.
    for (const auto& service : kServices) DeleteDeviceFile(windows + service.oldLibrary);
    for (const auto& service : kServices) {
      MoveFile((windows + service.library).c_str(), (windows + service.oldLibrary).c_str());
    }
  }
  const std::u16string folder = AddBackslash(installDir);
  // An empty install path or the device's root gives one character at most, and no icons are
  // deleted then.
  if (folder.size() > 1) {
    // InstallExit renames the new icons to names without their first letter and skips names
    // already taken, so icons left here would win over the new ones.
    DeleteFilesMatching(folder + kQvgaIcons + u"\\*.png");
    DeleteFilesMatching(folder + kVgaIcons + u"\\*.png");
  }
  return true;
}

void InstallActions::InstallExit(const std::u16string& installDir) {
  WriteInstalledVersion(module_, installDir);
  const std::u16string folder = AddBackslash(installDir);
  KeepProfiles(installDir);
  RegisterThemeFileType(installDir);

  const std::u16string windows = SpecialFolder(CSIDL_WINDOWS);
  const std::u16string startup = AddBackslash(GetStartupFolder());
  // The old shortcut goes even when the Windows folder is unknown and no new one can be made.
  DeleteDeviceFile(startup + kStartupShortcut);
  if (!windows.empty()) {
    CreateShortcut(startup + kStartupShortcut, u"\"" + windows + u"ZEPStartup.exe\"");
  }
  const std::u16string programs = SpecialFolder(CSIDL_PROGRAMS);
  for (const auto& shortcut : kProgramShortcuts) {
    CreateProgramShortcut(programs, shortcut.name, QuotedShell(installDir) + shortcut.arguments);
  }

  // The moves turn "qsun.png" into "sun.png" in one folder and "vsun.png" into "sun.png" in the
  // other.
  RenameWeatherIcons(folder + kQvgaIcons, u'q');
  RenameWeatherIcons(folder + kVgaIcons, u'v');

  // A library the copy did not bring comes back from its ".old.dll" before it is registered.
  if (!windows.empty()) {
    for (const auto& service : kServices) {
      const std::u16string library = windows + service.library;
      // When the copy did bring the library, the old one stays until the next InstallInit or
      // UninstallInit deletes it.
      if (!FileExists(library)) MoveFile((windows + service.oldLibrary).c_str(), library.c_str());
    }
  }
  // Both services are registered, but only those InstallInit stopped are activated here; without a
  // preceding InstallInit the list is empty.
  for (const auto& service : kServices) RegisterDeviceService(service.name, service.library, service.prefix, 0, 0, true);
  for (const auto& name : stoppedServices_) ActivateDeviceService(name);
  stoppedServices_.clear();

  // With installDir as the only root, an empty path or the device's root makes DeleteFolderTree
  // refuse.
  DeleteFolderTree(folder + kForecastData, {installDir});
}

void InstallActions::UninstallInit(const std::u16string& installDir) {
  for (const auto& service : kServices) DeregisterDeviceService(service.name, service.prefix);
  DeleteDeviceFile(AddBackslash(GetStartupFolder()) + kStartupShortcut);
  const std::u16string programs = SpecialFolder(CSIDL_PROGRAMS);
  // An unknown Programs folder leaves an empty root here, which DeleteFolderTree treats as owning
  // nothing.
  const std::vector<std::u16string> roots{installDir, programs};
  if (!programs.empty()) DeleteFolderTree(programs + kProgramsSubfolder, roots);
  const std::u16string folder = AddBackslash(installDir);
  for (const char16_t* name : {kQvgaIcons, kVgaIcons, kForecastData}) DeleteFolderTree(folder + name, roots);
  if (const std::u16string windows = SpecialFolder(CSIDL_WINDOWS); !windows.empty()) {
    // These names come from the moves in InstallInit; the libraries under their normal names are
    // not deleted here.
    for (const auto& service : kServices) DeleteDeviceFile(windows + service.oldLibrary);
  }
  DeregisterThemeFileType();
}
