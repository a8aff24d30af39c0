/*
 * Opens the control connection that command handlers work through and words the two failures they
 * share: no device to connect to, and a call that fails later.
 */
#include "device_connection.h"

#include <ostream>

#include "exit_codes.h"
#include "kernel/device/device_root.h"

namespace cectl {

std::unique_ptr<ControlClient> ConnectToDevice(Console& console) {
  auto client = ControlClient::Connect(ce::DeviceRoot());
  if (!client) console.err << "cectl: no running device at " << ce::DeviceRoot().string() << " (cectl start)\n";
  return client;
}

int ConnectionLost(Console& console) {
  console.err << "cectl: the device did not answer\n";
  return kExitNoDevice;
}

}  // namespace cectl
