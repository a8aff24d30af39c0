// The control connection to the running device's gwes, for the commands that need one.
#pragma once

#include <memory>

#include "command_line.h"
#include "gwes/remote/control_protocol.h"

namespace cectl {

using ce::gwes::control::ControlClient;

// Null, after saying so on the console, when the device runs no gwes.
std::unique_ptr<ControlClient> ConnectToDevice(Console& console);

// Says that the connection broke during a call; the exit code for it.
int ConnectionLost(Console& console);

}  // namespace cectl
