// Servers the programs download from, named by a settings value as "host" or "host:port".
#pragma once

#include <string>

// The value of the settings key named `value` when it holds a host name with an optional port and
// nothing else (no scheme, path, user or query that could change the request); `fallback` when it
// is missing or holds anything else.
std::u16string ReadServerSetting(const char16_t* value, const char16_t* fallback);
