// services.exe: the device's services host. ActivateService starts it when none runs; it loads
// each activated service library, calls its entry points for the other processes, and ends once
// no service runs and nobody is connected.
#include "ce/process.h"
#include "ce/winmain.h"
#include "host_server.h"

namespace {

int WINAPI ServicesMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  services_host::HostServer server;
  if (!server.Listen()) return 1;
  server.Run();
  // The last connection's thread may still be finishing with the server: end the process
  // without unwinding this frame.
  ExitProcess(0);
}

}  // namespace

int main(int argc, char** argv) { return CeRunWinMain(argc, argv, ServicesMain); }
