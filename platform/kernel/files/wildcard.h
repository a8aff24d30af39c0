// The device's wildcard match for folder searches: '*' matches any run of characters, '?' exactly
// one, everything else itself ignoring case. A pattern ending in ".*" also matches names that have
// no extension at all, so "*.*" matches every name.
#pragma once

#include <string_view>

namespace ce {

bool MatchesWildcard(std::u16string_view pattern, std::u16string_view name);

}  // namespace ce
