// Where a device's gwes listens, and connecting to it.
#pragma once

#include <filesystem>

#include "kernel/core/unique_fd.h"

namespace ce::gwes {

inline constexpr const char* kSocketName = "gwes.sock";
inline constexpr const char* kPidFileName = "gwes.pid";

// A connected stream socket, or an empty one when nothing listens at `path`.
UniqueFd ConnectUnixSocket(const std::filesystem::path& path);

}  // namespace ce::gwes
