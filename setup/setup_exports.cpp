// The setup library's entry and the installer's four calls.
#include <ce_setup.h>
#include <windows.h>

#include "setup/agreement_dlg.h"
#include "setup/install_actions.h"

namespace {

HMODULE setupModule = nullptr;
bool largeIcons = false;

// Only a running device has someone to answer the agreement: onto a stopped device the
// installation is unattended and the agreement counts as accepted.
bool AskAgreement(HWND parent) {
  if (!FindWindow(u"HHTaskbar", nullptr)) return true;
  AgreementDlg dialog(setupModule, largeIcons);
  return dialog.DoModal(parent);
}

InstallActions& Actions() {
  static InstallActions actions(setupModule, AskAgreement);
  return actions;
}

}  // namespace

extern "C" BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    setupModule = module;
    // ZEPShell makes its window again, and with it reads what the installation changed.
    if (const HWND shell = FindWindow(u"MorvixDesktopWindow", nullptr)) PostMessage(shell, WM_CLOSE, 0, 0);
    largeIcons = GetSystemMetrics(SM_CXICON) == 64;
  }
  return TRUE;
}

extern "C" codeINSTALL_INIT Install_Init(HWND parent, BOOL, BOOL previously_installed, LPCWSTR install_dir) {
  return Actions().InstallInit(parent, previously_installed != FALSE, install_dir ? install_dir : u"")
             ? codeINSTALL_INIT_CONTINUE
             : codeINSTALL_INIT_CANCEL;
}

extern "C" codeINSTALL_EXIT Install_Exit(HWND, LPCWSTR install_dir, WORD, WORD, WORD, WORD, WORD) {
  Actions().InstallExit(install_dir ? install_dir : u"");
  return codeINSTALL_EXIT_DONE;
}

extern "C" codeUNINSTALL_INIT Uninstall_Init(HWND, LPCWSTR install_dir) {
  Actions().UninstallInit(install_dir ? install_dir : u"");
  return codeUNINSTALL_INIT_CONTINUE;
}

extern "C" codeUNINSTALL_EXIT Uninstall_Exit(HWND) { return codeUNINSTALL_EXIT_DONE; }
