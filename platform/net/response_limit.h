// The layer's own request option, for callers inside the platform that must not take an
// unbounded body (an image decoder, a cache): a response larger than the limit is refused with
// ERROR_FILE_TOO_LARGE, at the headers when the server states its length, else while reading.
#pragma once

#include <cstdint>

#include "ce/wininet.h"

namespace ce::net {

// Set before HttpSendRequest. FALSE with ERROR_INVALID_HANDLE or
// ERROR_INTERNET_INCORRECT_HANDLE_TYPE when `request` is not a request handle.
BOOL SetResponseLimit(HINTERNET request, std::uint64_t max_bytes);

}  // namespace ce::net
