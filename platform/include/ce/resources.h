// A module's resources (dialogs, strings, menus, icons, bitmaps, the version resource, custom
// types), compiled from the module's resource script into the standard .res layout and embedded in
// the module. Version resources of any program or library file on the device.
#pragma once

#include "ce/gdi.h"
#include "ce/module.h"

// Errors of the resource calls.
inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// Resource types.
inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCE(1);
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCE(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCE(10);
inline const LPCWSTR RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);
inline const LPCWSTR RT_VERSION = MAKEINTRESOURCE(16);

// LoadImage.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_MONOCHROME = 0x0001;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_SHARED = 0x8000;

// System cursors.
inline const LPCWSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCWSTR IDC_WAIT = MAKEINTRESOURCE(32514);

// The version resource's fixed part.
inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

extern "C" {
// A module's own resources; NULL is the program. Names and types are ordinals (MAKEINTRESOURCE)
// or strings ("LICENSE", or "#12" for ordinal 12).
HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// With a zero count, *buffer receives a pointer to the read-only string (not terminated) and the
// result is its length.
int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int count);

HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name);
HICON LoadIcon(HINSTANCE module, LPCWSTR name);
HANDLE LoadImage(HINSTANCE module, LPCWSTR name, UINT type, int width, int height, UINT flags);
HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Version resources of a file on the device (a device path).
DWORD GetFileVersionInfoSize(LPCWSTR file, LPDWORD handle);
BOOL GetFileVersionInfo(LPCWSTR file, DWORD handle, DWORD size, LPVOID data);
// "\" gives the VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the language and code page pairs,
// "\StringFileInfo\040904b0\FileDescription" a string (its length in characters in *length).
BOOL VerQueryValue(const void* block, LPCWSTR sub_block, LPVOID* value, UINT* length);
}
