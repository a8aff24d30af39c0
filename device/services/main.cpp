// services.exe: the device's services host. The device starts it as it boots ("/boot"), which
// starts the registered boot services in their order; ActivateService starts it when none runs.
// It loads each activated service library, calls its entry points for the other processes, and
// ends once no service runs and nobody is connected.
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

#include "ce/process.h"
#include "ce/winmain.h"
#include "host_server.h"
#include "kernel/device/device_root.h"

namespace {

// Started on demand, the host outlives the program that needed it, whose output may be a pipe
// someone reads to its end (cectl waiting for "cabinstall"): the host writes into the device's
// run folder instead and reads nothing.
void LeaveTheStartersOutput() {
  const int output = ::open((ce::DeviceRunDir() / "services.out").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (output >= 0) {
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    ::close(output);
  }
  if (nothing >= 0) {
    ::dup2(nothing, STDIN_FILENO);
    ::close(nothing);
  }
}

int WINAPI ServicesMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  const bool boot = command_line && std::u16string_view(command_line) == u"/boot";
  if (!boot) LeaveTheStartersOutput();
  services_host::HostServer server;
  if (!server.Listen()) return 1;
  if (boot) server.StartBootServices();
  server.Run();
  // The last connection's thread may still be finishing with the server: end the process
  // without unwinding this frame.
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ServicesMain); }
