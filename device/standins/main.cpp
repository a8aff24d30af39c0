// The stand-in of the device's outside programs that this machine does not have (the file
// explorer, the control panel host, the phone, the sound profiles, the Pocket Outlook programs,
// the start-up helper). One program installed under each of their names: it logs its start to the
// device log and shows a window with the name it was started as and its command line.
#include <string>

#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "standin_programs.h"
#include "standin_window.h"
#include "windows.h"

namespace {

std::u16string OwnFileName() {
  WCHAR path[MAX_PATH] = {};
  const DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
  const std::u16string full(path, length < MAX_PATH ? length : 0);
  const auto slash = full.find_last_of(u'\\');
  return slash == std::u16string::npos ? full : full.substr(slash + 1);
}

int StandInMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string name = OwnFileName();
  const std::u16string arguments = command_line ? command_line : u"";
  const standins::Program program = standins::FindProgram(name);
  ce::AppendDeviceLog(ce::WideToUtf8(name),
                      arguments.empty() ? std::string("started") : "started " + ce::WideToUtf8(arguments));
  const std::u16string title = program.title ? std::u16string(program.title)
                               : arguments.empty() ? name
                                                   : name + u" " + arguments;
  if (!standins::OpenStandInWindow(instance, {program.window_class, title, name, arguments})) return 1;
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    // The dialog manager moves keys of a dialog window (Enter, the soft keys) to the dialog.
    if (IsDialogMessage(GetActiveWindow(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, StandInMain); }
