// SHGetSpecialFolderPath over the device's standard folders.
#include <algorithm>
#include <array>
#include <string_view>

#include "ce/shell_folders.h"
#include "windows.h"

namespace ce::shell {
namespace {

struct SpecialFolder {
  int csidl;
  std::u16string_view path;
};

// The search takes the first row with the id, so an id should stand here once; several ids may
// share a folder, as the two desktop ones do.
constexpr std::array kFolders{
    SpecialFolder{CSIDL_DESKTOP, u"\\Windows\\Desktop"},
    SpecialFolder{CSIDL_DESKTOPDIRECTORY, u"\\Windows\\Desktop"},
    SpecialFolder{CSIDL_PROGRAMS, u"\\Windows\\Start Menu\\Programs"},
    SpecialFolder{CSIDL_PERSONAL, u"\\My Documents"},
    SpecialFolder{CSIDL_FAVORITES, u"\\Windows\\Favorites"},
    SpecialFolder{CSIDL_STARTUP, u"\\Windows\\StartUp"},
    SpecialFolder{CSIDL_RECENT, u"\\Windows\\Recent"},
    SpecialFolder{CSIDL_STARTMENU, u"\\Windows\\Start Menu"},
    SpecialFolder{CSIDL_MYMUSIC, u"\\My Documents\\My Music"},
    SpecialFolder{CSIDL_MYVIDEO, u"\\My Documents\\My Videos"},
    SpecialFolder{CSIDL_FONTS, u"\\Windows\\Fonts"},
    SpecialFolder{CSIDL_APPDATA, u"\\Application Data"},
    SpecialFolder{CSIDL_WINDOWS, u"\\Windows"},
    SpecialFolder{CSIDL_PROGRAM_FILES, u"\\Program Files"},
    SpecialFolder{CSIDL_MYPICTURES, u"\\My Documents\\My Pictures"},
};

// Makes each missing folder along the path.
bool MakeFolders(std::u16string_view path) {
  std::u16string partial;
  partial.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // Each backslash after the first ends a parent folder. For \Windows\Start Menu\Programs the
    // loop makes \Windows and then \Windows\Start Menu, and the call after it makes the full path.
    if (path[i] == u'\\' && i > 0) {
      CreateDirectory(partial.c_str(), nullptr);
    }
    partial.push_back(path[i]);
  }
  CreateDirectory(partial.c_str(), nullptr);
  // The results of CreateDirectory are ignored because it also fails for a folder that exists;
  // this check decides instead, and a file of the same name counts as failure.
  const DWORD attributes = GetFileAttributes(partial.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace
}  // namespace ce::shell

// The buffer comes without a length, so the caller must provide enough room: the longest path in
// the table has 28 characters and needs 29 with its terminator.
extern "C" BOOL SHGetSpecialFolderPath(HWND, LPWSTR path, int csidl, BOOL create) {
  using ce::shell::kFolders;
  const auto found = std::find_if(kFolders.begin(), kFolders.end(), [csidl](const auto& f) { return f.csidl == csidl; });
  if (!path || found == kFolders.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Without create the path is returned whether or not the folder exists. When making it fails,
  // the caller's buffer is left untouched.
  if (create && !ce::shell::MakeFolders(found->path)) return FALSE;
  std::copy(found->path.begin(), found->path.end(), path);
  // The copy takes only the characters of the view, so the terminator is added here.
  path[found->path.size()] = u'\0';
  return TRUE;
}
