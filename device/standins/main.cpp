// The stand-in of the device's outside programs that this machine does not have (the file
// explorer, the control panel host, the phone, the sound profiles, the Pocket Outlook programs,
// the start-up helper). One program installed under each of their names: it logs its start to the
// device log and shows a window with the name it was started as and its command line. Pocket
// Outlook's front ends hand their command line to "poutlook.exe", which shows their items.
#include <optional>
#include <string>

#include "ce/winmain.h"
#include "kernel/device/device_log.h"
#include "kernel/text/convert.h"
#include "outlook/outlook_views.h"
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

int RunMessageLoop() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    // The dialog manager moves keys of a dialog window (Enter, the soft keys) to the dialog.
    if (IsDialogMessage(GetActiveWindow(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}

// A front end starts Pocket Outlook with its own name before its command line, and ends.
int HandToOutlook(const std::u16string& name, const std::u16string& arguments) {
  std::u16string line = name + (arguments.empty() ? u"" : u" " + arguments);
  PROCESS_INFORMATION started{};
  if (!CreateProcess(standins::kOutlookPath, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                     &started)) {
    ce::AppendDeviceLog(ce::WideToUtf8(name), "could not start poutlook.exe");
    return 1;
  }
  if (started.hThread) CloseHandle(started.hThread);
  if (started.hProcess) CloseHandle(started.hProcess);
  return 0;
}

// Pocket Outlook started by a front end: the front end's program and what follows its name.
std::optional<std::pair<standins::Program, std::u16string>> FrontEndOf(const std::u16string& arguments) {
  const auto space = arguments.find(u' ');
  const standins::Program program = standins::FindProgram(arguments.substr(0, space));
  if (!program.outlook_front_end) return std::nullopt;
  return std::pair{program, space == std::u16string::npos ? u"" : arguments.substr(space + 1)};
}

int StandInMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  const std::u16string name = OwnFileName();
  const std::u16string arguments = command_line ? command_line : u"";
  const standins::Program program = standins::FindProgram(name);
  ce::AppendDeviceLog(ce::WideToUtf8(name),
                      arguments.empty() ? std::string("started") : "started " + ce::WideToUtf8(arguments));
  if (program.outlook_front_end) return HandToOutlook(name, arguments);
  if (standins::SameIgnoringCase(name, standins::kOutlookName)) {
    if (const auto front_end = FrontEndOf(arguments)) {
      standins::OutlookSession session;
      if (!standins::OpenOutlookView(instance, front_end->first, front_end->second, session)) return 1;
      return RunMessageLoop();
    }
  }
  const std::u16string title = program.title ? std::u16string(program.title)
                               : arguments.empty() ? name
                                                   : name + u" " + arguments;
  if (!standins::OpenStandInWindow(instance, standins::PlainWindow(program.window_class, title, name, {name, arguments})))
    return 1;
  return RunMessageLoop();
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, StandInMain); }
