#include <memory>

#include "gwes/screen/display_config.h"
#include "gwes/server/local_window_server.h"

namespace ce::gwes {

WindowServer& Server() {
  // Made on first use with the screen the device's settings describe; never destroyed, since
  // windows of other threads may outlive static destruction.
  static WindowServer* server = [] {
    const DisplayConfig config = ReadDisplayConfig();
    return new LocalWindowServer(config.Width(), config.Height());
  }();
  return *server;
}

}  // namespace ce::gwes
