// ShellExecuteEx: opens a program, a document with its type's open command, a shortcut's target,
// a folder in the file explorer, or a control panel applet through the control panel host.
#pragma once

#include "ce/registry.h"
#include "ce/types.h"
#include "ce/window.h"

struct SHELLEXECUTEINFO {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;  // above 32 on success, else one of the SE_ERR_ values
  LPVOID lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;  // with SEE_MASK_NOCLOSEPROCESS, the started process; the caller closes it
};
using LPSHELLEXECUTEINFO = SHELLEXECUTEINFO*;

inline constexpr ULONG SEE_MASK_NOCLOSEPROCESS = 0x00000040;
inline constexpr ULONG SEE_MASK_FLAG_NO_UI = 0x00000400;

// No program is registered for the document's type.
inline constexpr DWORD ERROR_NO_ASSOCIATION = 1155;

inline constexpr int SE_ERR_FNF = 2;
inline constexpr int SE_ERR_PNF = 3;
inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_OOM = 8;
inline constexpr int SE_ERR_NOASSOC = 31;

extern "C" {
BOOL ShellExecuteEx(LPSHELLEXECUTEINFO info);
}
