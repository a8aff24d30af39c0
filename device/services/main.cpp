// services.exe: the device's services host. The device starts it as it boots ("/boot"), which
// starts the registered boot services in their order; ActivateService starts it when none runs.
// It loads each activated service library, calls its entry points for the other processes, and
// ends once no service runs and nobody is connected.
#include <string_view>

#include "ce/process.h"
#include "ce/winmain.h"
#include "host_server.h"

namespace {

int WINAPI ServicesMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int) {
  services_host::HostServer server;
  if (!server.Listen()) return 1;
  if (command_line && std::u16string_view(command_line) == u"/boot") server.StartBootServices();
  server.Run();
  // The last connection's thread may still be finishing with the server: end the process
  // without unwinding this frame.
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ServicesMain); }
