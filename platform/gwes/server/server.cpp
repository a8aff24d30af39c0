#include <memory>

#include "gwes/remote/remote_window_server.h"
#include "gwes/remote/socket_path.h"
#include "gwes/screen/display_config.h"
#include "gwes/server/local_window_server.h"
#include "kernel/device/device_root.h"

namespace ce::gwes {

WindowServer& Server() {
  // Made on first use with the screen the device's settings describe; never destroyed, since
  // windows of other threads may outlive static destruction.
  // A running device's gwes takes over; without one the process keeps a private screen.
  static WindowServer* server = []() -> WindowServer* {
    if (auto remote = RemoteWindowServer::Connect(DeviceRunDir() / kSocketName)) return remote.release();
    const DisplayConfig config = ReadDisplayConfig();
    return new LocalWindowServer(config.Width(), config.Height());
  }();
  return *server;
}

}  // namespace ce::gwes
