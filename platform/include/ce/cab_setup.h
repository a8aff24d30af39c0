// The CAB installer's interface to a package's setup library: four functions, exported with C
// linkage under these names, called around copying the package (Install_Init, copy, Install_Exit)
// and removing it (Uninstall_Init, remove, Uninstall_Exit).
#pragma once

#include "ce/types.h"

enum codeINSTALL_INIT : int { codeINSTALL_INIT_CONTINUE = 0, codeINSTALL_INIT_CANCEL = 1 };
enum codeINSTALL_EXIT : int { codeINSTALL_EXIT_DONE = 0, codeINSTALL_EXIT_UNINSTALL = 1 };
enum codeUNINSTALL_INIT : int { codeUNINSTALL_INIT_CONTINUE = 0, codeUNINSTALL_INIT_CANCEL = 1 };
enum codeUNINSTALL_EXIT : int { codeUNINSTALL_EXIT_DONE = 0 };

using pfnINSTALL_INIT = codeINSTALL_INIT (*)(HWND parent, BOOL first_call, BOOL previously_installed,
                                             LPCWSTR install_dir);
using pfnINSTALL_EXIT = codeINSTALL_EXIT (*)(HWND parent, LPCWSTR install_dir, WORD failed_dirs, WORD failed_files,
                                             WORD failed_reg_keys, WORD failed_reg_values, WORD failed_shortcuts);
using pfnUNINSTALL_INIT = codeUNINSTALL_INIT (*)(HWND parent, LPCWSTR install_dir);
using pfnUNINSTALL_EXIT = codeUNINSTALL_EXIT (*)(HWND parent);

inline constexpr char16_t szINSTALL_INIT[] = u"Install_Init";
inline constexpr char16_t szINSTALL_EXIT[] = u"Install_Exit";
inline constexpr char16_t szUNINSTALL_INIT[] = u"Uninstall_Init";
inline constexpr char16_t szUNINSTALL_EXIT[] = u"Uninstall_Exit";

// What a setup library defines.
extern "C" {
codeINSTALL_INIT Install_Init(HWND parent, BOOL first_call, BOOL previously_installed, LPCWSTR install_dir);
codeINSTALL_EXIT Install_Exit(HWND parent, LPCWSTR install_dir, WORD failed_dirs, WORD failed_files,
                              WORD failed_reg_keys, WORD failed_reg_values, WORD failed_shortcuts);
codeUNINSTALL_INIT Uninstall_Init(HWND parent, LPCWSTR install_dir);
codeUNINSTALL_EXIT Uninstall_Exit(HWND parent);
}
