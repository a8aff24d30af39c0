// A stand-in for the settings dialog's "Export Theme" row in the end-to-end tests: loads the
// current theme with ZEPShell's own item types and runs the export command. While it runs it logs
// where the name field and the input panel are, so that the test can tap them as a person would,
// one line each into "\Temp\export_probe.log".
#include <string>

#include "ce/winmain.h"
#include "engine/export/export_dlg.h"
#include "engine/export/theme_export.h"
#include "engine/pages/page_manager.h"
#include "engine/settings/program_settings.h"
#include "program/item_registration.h"
#include "sipapi.h"
#include "windows.h"

namespace {

void Log(const std::string& text) {
  CreateDirectory(u"\\Temp", nullptr);
  HANDLE file = CreateFile(u"\\Temp\\export_probe.log", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  const std::string line = text + "\n";
  DWORD written = 0;
  WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  CloseHandle(file);
}

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
         std::to_string(r.bottom);
}

std::string lastName;
std::string lastPanel;

void CALLBACK Report(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND edit = GetDlgItem(GetActiveWindow(), kExportNameEdit)) {
    RECT rect{};
    GetWindowRect(edit, &rect);
    const std::string name = "name " + RectText(rect);
    if (name != lastName) Log(lastName = name);
  }
  SIPINFO info{};
  info.cbSize = sizeof info;
  if (SipGetInfo(&info) && (info.fdwFlags & SIPF_ON)) {
    const std::string panel = "panel " + RectText(info.rcSipRect);
    if (panel != lastPanel) Log(lastPanel = panel);
  }
}

int ProbeMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  LoadWeatherIconSettings();
  RegisterItemTypes();
  PageManager manager;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, Report);
  RunThemeExport(manager, nullptr);
  KillTimer(nullptr, timer);
  Log("done");
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ProbeMain); }
