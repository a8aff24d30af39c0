/*
 * Cuts a URL from left to right: the scheme up to the first colon, then, when "//" follows, user
 * info, host and port, and last the path and the extra part. The parts are views into the caller's
 * text, so that text must outlive them, and nothing is unescaped on the way. The scheme table
 * supplies the id and a default port, which a port in the URL replaces.
 */
#include "net/url_crack.h"

#include <algorithm>
#include <array>

#include "ce/errors.h"

namespace ce::net {
namespace {

struct SchemeEntry {
  std::u16string_view name;
  INTERNET_SCHEME id;
  INTERNET_PORT default_port;
};

constexpr std::array<SchemeEntry, 7> kSchemes = {{
    {u"http", INTERNET_SCHEME_HTTP, INTERNET_DEFAULT_HTTP_PORT},
    {u"https", INTERNET_SCHEME_HTTPS, INTERNET_DEFAULT_HTTPS_PORT},
    {u"ftp", INTERNET_SCHEME_FTP, INTERNET_DEFAULT_FTP_PORT},
    {u"gopher", INTERNET_SCHEME_GOPHER, 70},
    {u"file", INTERNET_SCHEME_FILE, INTERNET_INVALID_PORT_NUMBER},
    {u"news", INTERNET_SCHEME_NEWS, INTERNET_INVALID_PORT_NUMBER},
    {u"mailto", INTERNET_SCHEME_MAILTO, INTERNET_INVALID_PORT_NUMBER},
}};

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

bool IsSchemeChar(char16_t c, bool first) {
  const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  if (first) return letter;
  return letter || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

// Five digits at most keep the value within 99999, so the sum cannot overflow before the range
// check: "65536" and "0" are refused, "00080" gives 80.
std::optional<INTERNET_PORT> ParsePort(std::u16string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<INTERNET_PORT>(value);
}

}  // namespace

std::optional<UrlParts> SplitUrl(std::u16string_view url, DWORD& error) {
  UrlParts parts;
  const auto colon = url.find(u':');
  if (colon == 0 || colon == std::u16string_view::npos) {
    error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return std::nullopt;
  }
  parts.scheme = url.substr(0, colon);
  for (std::size_t i = 0; i < parts.scheme.size(); ++i) {
    if (!IsSchemeChar(parts.scheme[i], i == 0)) {
      error = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
      return std::nullopt;
    }
  }
  // A well-formed scheme missing from the table is no error here; it keeps INTERNET_SCHEME_UNKNOWN
  // and the invalid port, and the caller decides.
  INTERNET_PORT default_port = INTERNET_INVALID_PORT_NUMBER;
  for (const auto& entry : kSchemes) {
    if (EqualsIgnoringCase(parts.scheme, entry.name)) {
      parts.scheme_id = entry.id;
      default_port = entry.default_port;
    }
  }
  parts.port = default_port;

  std::u16string_view rest = url.substr(colon + 1);
  if (rest.starts_with(u"//")) {
    rest.remove_prefix(2);
    // With no delimiter the search returns npos, the largest value, which min turns into the full
    // length.
    const auto authority_end = std::min(rest.find_first_of(u"/?#"), rest.size());
    std::u16string_view authority = rest.substr(0, authority_end);
    rest.remove_prefix(authority_end);
    // The last "@" divides, so "u:p@q@host" gives user "u", password "p@q" and host "host".
    if (const auto at = authority.rfind(u'@'); at != std::u16string_view::npos) {
      const std::u16string_view user_info = authority.substr(0, at);
      const auto separator = user_info.find(u':');
      parts.user = user_info.substr(0, separator);
      if (separator != std::u16string_view::npos) parts.password = user_info.substr(separator + 1);
      authority.remove_prefix(at + 1);
    }
    // A bracketed host keeps its colons; the port follows the closing bracket.
    const auto host_end = authority.starts_with(u'[') ? authority.find(u']') : 0;
    if (host_end == std::u16string_view::npos) {
      error = ERROR_INTERNET_INVALID_URL;
      return std::nullopt;
    }
    // For "[::1]:8080" the search starts at the bracket, index 4, and finds the colon at 5; the
    // host keeps its brackets. Without a bracket it starts at 0.
    const auto port_colon = authority.find(u':', host_end);
    parts.host = authority.substr(0, port_colon);
    if (port_colon != std::u16string_view::npos) {
      const auto port_text = authority.substr(port_colon + 1);
      // A bare colon, as in "host:", leaves the scheme's default port in place.
      if (!port_text.empty()) {
        const auto port = ParsePort(port_text);
        if (!port) {
          error = ERROR_INTERNET_INVALID_URL;
          return std::nullopt;
        }
        parts.port = *port;
      }
    }
    if (parts.host.empty() && (parts.scheme_id == INTERNET_SCHEME_HTTP || parts.scheme_id == INTERNET_SCHEME_HTTPS)) {
      error = ERROR_INTERNET_INVALID_URL;
      return std::nullopt;
    }
  }
  const auto extra = std::min(rest.find_first_of(u"?#"), rest.size());
  parts.path = rest.substr(0, extra);
  parts.extra = rest.substr(extra);
  return parts;
}

}  // namespace ce::net
