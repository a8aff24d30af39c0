// Device names are UTF-16; the host's file names are UTF-8 bytes. The conversions refuse what the
// other side cannot represent (a lone surrogate, bytes that are not UTF-8) instead of guessing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce {

std::optional<std::string> ToHostName(std::u16string_view name);
std::optional<std::u16string> FromHostName(std::string_view name);

}  // namespace ce
