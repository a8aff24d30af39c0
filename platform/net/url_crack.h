// Splitting a URL into its parts, for InternetCrackUrl and InternetOpenUrl:
// scheme ":" ["//" [user [":" password] "@"] host [":" port]] path ["?" or "#" extra].
#pragma once

#include <optional>
#include <string_view>

#include "ce/wininet.h"

namespace ce::net {

struct UrlParts {
  std::u16string_view scheme;
  INTERNET_SCHEME scheme_id = INTERNET_SCHEME_UNKNOWN;
  std::u16string_view user;
  std::u16string_view password;
  std::u16string_view host;
  INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER;  // the scheme's default when the URL has none
  std::u16string_view path;
  std::u16string_view extra;                          // from "?" or "#" to the end
};

// The parts, viewing into `url`; nothing (with the platform's error in `error`) when the URL
// cannot be split.
std::optional<UrlParts> SplitUrl(std::u16string_view url, DWORD& error);

}  // namespace ce::net
