/*
 * Turns a command into a program and its parameters, starts it through the shell and waits as
 * asked. An applet goes to its host, given arguments keep the command whole, and a command without
 * any is split first.
 */
#include "foundation/launch/program_launch.h"

#include <shellapi.h>
#include <windows.h>

#include <string>

#include "foundation/files/path_text.h"
#include "foundation/launch/command_line.h"

namespace {

constexpr char16_t kControlPanelHost[] = u"\\windows\\ctlpnl.exe";

// A wait of 3 becomes 3000 milliseconds. Negative waits are filtered out by the caller.
DWORD WaitMilliseconds(int wait) {
  if (wait == 0) return INFINITE;
  return static_cast<DWORD>(wait) * 1000u;
}

}  // namespace

bool LaunchProgram(std::u16string_view command, std::optional<std::u16string_view> arguments, int wait) {
  std::u16string program;
  std::optional<std::u16string> parameters;
  if (IsControlPanelApplet(command)) {
    // Applets run in the control-panel host; arguments given with them are not used.
    program = kControlPanelHost;
    parameters = std::u16string(command);
  } else if (arguments) {
    program = std::u16string(command);
    parameters = std::u16string(*arguments);
  } else {
    SplitCommand split = SplitCommandLine(command);
    program = std::move(split.program);
    parameters = std::move(split.arguments);
  }

  SHELLEXECUTEINFO info{};
  info.cbSize = sizeof info;
  // Without this flag the shell returns no process handle to wait on; with it, closing the handle
  // is our job.
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpFile = program.c_str();
  info.lpParameters = parameters ? parameters->c_str() : nullptr;
  info.nShow = SW_SHOW;
  if (!ShellExecuteEx(&info) || reinterpret_cast<UINT_PTR>(info.hInstApp) <= 32) return false;
  // The shell can succeed without starting a process of its own, and that counts as a failure
  // here.
  if (!info.hProcess) return false;
  if (wait >= 0) WaitForSingleObject(info.hProcess, WaitMilliseconds(wait));
  CloseHandle(info.hProcess);
  return true;
}

bool RunProgram(std::u16string_view command, std::u16string_view arguments, int wait) {
  // Present but empty arguments would keep the command from being split, so they are turned into
  // none.
  return LaunchProgram(command, arguments.empty() ? std::nullopt : std::optional<std::u16string_view>(arguments), wait);
}
