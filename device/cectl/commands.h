// The handlers of cectl's commands, one group per file, each taking the command's arguments.
#pragma once

#include <optional>
#include <string>

#include "command_line.h"

namespace cectl {

// start / stop (device_commands.cpp)
struct StartOptions {
  bool headless = false;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<int> dpi;
  // Full-screen frames as fast as they come, not one per refresh (for tests that need speed).
  bool unpaced = false;
};
std::optional<StartOptions> ParseStartOptions(Arguments args, std::string& error);
int StartCommand(Arguments args, Console& console);
int StopCommand(Arguments args, Console& console);

// tap hold drag key rotate screenshot frames (input_commands.cpp)
int TapCommand(Arguments args, Console& console);
int HoldCommand(Arguments args, Console& console);
int DragCommand(Arguments args, Console& console);
int KeyCommand(Arguments args, Console& console);
int RotateCommand(Arguments args, Console& console);
int ScreenshotCommand(Arguments args, Console& console);
int FramesCommand(Arguments args, Console& console);

// windows wait-window post send (window_commands.cpp)
int WindowsCommand(Arguments args, Console& console);
int WaitWindowCommand(Arguments args, Console& console);
int PostCommand(Arguments args, Console& console);
int SendCommand(Arguments args, Console& console);

// reg get / set / del (registry_commands.cpp)
int RegGetCommand(Arguments args, Console& console);
int RegSetCommand(Arguments args, Console& console);
int RegDelCommand(Arguments args, Console& console);

// time set (time_command.cpp)
int TimeSetCommand(Arguments args, Console& console);

// pim add / set / del / list / clear / sessions (pim_commands.cpp)
int PimAddCommand(Arguments args, Console& console);
int PimSetCommand(Arguments args, Console& console);
int PimDelCommand(Arguments args, Console& console);
int PimListCommand(Arguments args, Console& console);
int PimClearCommand(Arguments args, Console& console);
int PimSessionsCommand(Arguments args, Console& console);
// "the device's pim.db cannot be opened" (exit 1)
int StoreUnavailable(Console& console);

// net power phone memory (hardware_commands.cpp)
int NetCommand(Arguments args, Console& console);
int PowerCommand(Arguments args, Console& console);
int MemoryCommand(Arguments args, Console& console);
int PhoneMissedCommand(Arguments args, Console& console);

// battery, battery backup (battery_command.cpp)
int BatteryCommand(Arguments args, Console& console);
int BackupBatteryCommand(Arguments args, Console& console);

// card insert / remove (card_commands.cpp)
int CardInsertCommand(Arguments args, Console& console);
int CardRemoveCommand(Arguments args, Console& console);

// run ps log install (program_commands.cpp)
struct RunOptions {
  bool wait = false;
  std::string program;
  std::vector<std::string> program_args;
};
std::optional<RunOptions> ParseRunOptions(Arguments args, std::string& error);
int RunCommand(Arguments args, Console& console);
int PsCommand(Arguments args, Console& console);
int LogCommand(Arguments args, Console& console);
int InstallCommand(Arguments args, Console& console);

}  // namespace cectl
