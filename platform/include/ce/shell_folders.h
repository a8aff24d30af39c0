// The device's special folders by their CSIDL numbers, and shortcut files in the device's text
// form: "<length>#<target>", where the target is a path, quoted when it has spaces, and its
// arguments, and the length counts the target's characters.
#pragma once

#include "ce/types.h"
#include "ce/window.h"

inline constexpr int CSIDL_DESKTOP = 0x0000;
inline constexpr int CSIDL_PROGRAMS = 0x0002;
inline constexpr int CSIDL_CONTROLS = 0x0003;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr int CSIDL_FAVORITES = 0x0006;
inline constexpr int CSIDL_STARTUP = 0x0007;
inline constexpr int CSIDL_RECENT = 0x0008;
inline constexpr int CSIDL_STARTMENU = 0x000b;
inline constexpr int CSIDL_MYMUSIC = 0x000d;
inline constexpr int CSIDL_MYVIDEO = 0x000e;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
inline constexpr int CSIDL_FONTS = 0x0014;
inline constexpr int CSIDL_APPDATA = 0x001a;
inline constexpr int CSIDL_WINDOWS = 0x0024;
inline constexpr int CSIDL_PROGRAM_FILES = 0x0026;
inline constexpr int CSIDL_MYPICTURES = 0x0027;

extern "C" {
// The folder's device path (no trailing backslash) into path (MAX_PATH characters); FALSE for a
// number the device has no folder for. With create, a missing folder is made.
BOOL SHGetSpecialFolderPath(HWND owner, LPWSTR path, int csidl, BOOL create);
// Writes a new shortcut file; FALSE (ERROR_FILE_EXISTS) when the file is already there.
BOOL SHCreateShortcut(LPWSTR shortcut, LPWSTR target);
// The target with its arguments, as written; FALSE when the file is missing or not a shortcut.
BOOL SHGetShortcutTarget(LPCWSTR shortcut, LPWSTR target, int max_chars);
}
