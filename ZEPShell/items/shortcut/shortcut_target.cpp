/*
 * Sorts a target into one of three kinds before using it: an applet library in the Windows folder,
 * which is loaded and asked for its name; another applet library, of which only the path is used;
 * and the rest, which the shell answers for. The icon and the name rest on the same two tests, so
 * a change to one must be matched in the other.
 */
#include "items/shortcut/shortcut_target.h"

#include <shellapi.h>

#include "engine/settings/program_settings.h"
#include "foundation/files/file_system.h"
#include "foundation/files/path_text.h"
#include "foundation/launch/applet_library.h"
#include "foundation/launch/applet_location.h"
#include "foundation/launch/file_icon.h"
#include "foundation/launch/program_launch.h"
#include "foundation/text/decimal_text.h"

namespace {

bool IsLoadableApplet(std::u16string_view target) {
  return IsControlPanelApplet(target) && IsWindowsFolderApplet(target);
}

int AppletIndex(std::u16string_view target) {
  // The last comma splits off the index: "\Windows\cplmain.cpl,1" gives 1.
  const std::size_t comma = target.rfind(u',');
  if (comma == std::u16string_view::npos) return 0;
  return static_cast<int>(ParseDecimal(std::u16string(target.substr(comma + 1))));
}

std::optional<std::u16string> AppletName(std::u16string_view target) {
  const std::u16string_view library = AppletLibraryPart(target);
  const AppletLibrary applets(library);
  if (!applets.loaded()) return std::nullopt;
  // The fixed name is given without an Inquire, but only once the library has loaded.
  if (IsCredentialApplet(library)) return std::u16string(kCredentialAppletName);
  const auto info = applets.Inquire(AppletIndex(target));
  if (!info) return std::nullopt;
  // Inquire hands over an icon with the name; it is destroyed here, before either return below.
  if (info->hIcon) DestroyIcon(info->hIcon);
  if (info->szName[0] == 0) return std::nullopt;
  return std::u16string(info->szName);
}

}  // namespace

HICON ShortcutTargetIcon(std::u16string_view target, bool small) {
  if (IsControlPanelApplet(target) && !IsWindowsFolderApplet(target)) {
    return GetShellIcon(AppletLibraryPart(target), small);
  }
  return GetFileIcon(target, small);
}

std::optional<std::u16string> ShortcutTargetName(std::u16string_view target) {
  if (IsLoadableApplet(target)) return AppletName(target);
  if (IsControlPanelApplet(target)) return GetFileName(AppletLibraryPart(target));
  const std::u16string path(target);
  SHFILEINFO info{};
  // An empty display name counts as a failure.
  if (!SHGetFileInfo(path.c_str(), 0, &info, sizeof info, SHGFI_DISPLAYNAME) || info.szDisplayName[0] == 0) {
    return std::nullopt;
  }
  return std::u16string(info.szDisplayName);
}

void OpenShortcutTarget(const std::u16string& target) {
  constexpr int kNoWait = -1;
  if (DirectoryExists(target)) {
    const std::u16string explorer = Settings().explorer.empty() ? std::u16string(u"\\windows\\fexplore.exe") : Settings().explorer;
    RunProgram(explorer, target, kNoWait);
    return;
  }
  RunProgram(target, u"", kNoWait);
}
