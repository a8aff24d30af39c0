// SHGetFileInfo: a file's or folder's display name, type name, attributes and icon, the icons
// drawn by the shell (folders, documents by type) or taken from a program's own icon resource.
#pragma once

#include "ce/gdi.h"
#include "ce/types.h"

struct SHFILEINFO {
  HICON hIcon;  // with SHGFI_ICON; the caller destroys it
  int iIcon;    // the icon's index in the system image list
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];
};

inline constexpr UINT SHGFI_LARGEICON = 0x000000;
inline constexpr UINT SHGFI_SMALLICON = 0x000001;
inline constexpr UINT SHGFI_OPENICON = 0x000002;
inline constexpr UINT SHGFI_USEFILEATTRIBUTES = 0x000010;
inline constexpr UINT SHGFI_ICON = 0x000100;
inline constexpr UINT SHGFI_DISPLAYNAME = 0x000200;
inline constexpr UINT SHGFI_TYPENAME = 0x000400;
inline constexpr UINT SHGFI_ATTRIBUTES = 0x000800;
inline constexpr UINT SHGFI_SYSICONINDEX = 0x004000;

namespace ce::shell {
// The system image list's fixed entries; documents of a type and programs follow them.
inline constexpr int kSystemIconFolder = 0;
inline constexpr int kSystemIconDocument = 1;
inline constexpr int kSystemIconProgram = 2;
inline constexpr int kSystemIconShortcut = 3;
}  // namespace ce::shell

extern "C" {
// Non-zero on success (with SHGFI_SYSICONINDEX the system image list, when the platform has one).
DWORD_PTR SHGetFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFO* info, UINT info_size, UINT flags);
}
