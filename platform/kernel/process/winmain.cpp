#include "ce/winmain.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "ce/process.h"
#include "kernel/files/host_name.h"
#include "kernel/module/module_registry.h"
#include "kernel/module/program_identity.h"
#include "kernel/process/command_line.h"
#include "kernel/process/proc_files.h"
#include "kernel/process/process_table.h"

namespace {

constexpr int kShowNormal = 1;  // SW_SHOWNORMAL

std::uint64_t g_start_time = 0;

void LeaveProcessTable() { ce::UnregisterDeviceProcess(::getpid(), g_start_time); }

void EnterProcessTable() {
  const auto start = ce::ProcessStartTime(::getpid());
  if (!start) return;
  g_start_time = *start;
  if (ce::RegisterDeviceProcess({::getpid(), *start, ::getppid(), ce::ProgramDevicePath()}))
    std::atexit(LeaveProcessTable);
}

// CreateProcess passes { device path, command line } with the device path in CE_PROGRAM as well;
// anything else is a start from the host, whose arguments are joined into one line.
std::u16string CommandLineOf(int argc, char** argv) {
  const char* program = std::getenv(ce::kProgramEnvironmentName);
  if (argc == 2 && program && argv[0] && std::strcmp(argv[0], program) == 0)
    return ce::FromHostName(argv[1]).value_or(u"");
  return ce::JoinHostArguments(argc, argv);
}

}  // namespace

extern "C" int CeRunWinMain(int argc, char** argv, CeWinMainProc win_main) {
  ce::SetProgramCommandLine(CommandLineOf(argc, argv));
  EnterProcessTable();
  return win_main(ce::ProgramModule(), nullptr, GetCommandLine(), kShowNormal);
}
