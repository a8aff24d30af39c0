// Connections from a process to the device's services host.
#pragma once

#include <optional>
#include <span>

#include "kernel/core/unique_fd.h"
#include "services/service_protocol.h"

namespace ce::services {

// A connection to the running host; an empty fd when none runs.
UniqueFd ConnectToHost();

// A connection to the host, starting "\Windows\services.exe" first when none runs. An empty fd
// with the last error set when it cannot be started.
UniqueFd ConnectOrStartHost();

// One request and its reply on a fresh connection; nullopt when the host is unreachable or
// answered nothing readable.
std::optional<Reply> Transact(int fd, Request kind, std::span<const std::uint8_t> payload);

}  // namespace ce::services
