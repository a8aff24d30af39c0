/*
 * Answers HttpQueryInfo from the response head stored in a request. The call checks its arguments
 * and the request's state, Answer turns the query into UTF-8 or plain text, and the call then
 * converts that to a number or a WCHAR string in the caller's buffer. The caller's index advances
 * only when the whole call succeeds.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "ce/errors.h"
#include "ce/wininet.h"
#include "kernel/text/convert.h"
#include "net/http_request.h"
#include "net/internet_handles.h"

namespace {

struct HeaderQuery {
  DWORD level;
  std::string_view name;
};

// The queries answered from one response header, by name.
constexpr std::array<HeaderQuery, 3> kHeaderQueries = {{
    {HTTP_QUERY_CONTENT_TYPE, "Content-Type"},
    {HTTP_QUERY_CONTENT_LENGTH, "Content-Length"},
    {HTTP_QUERY_LOCATION, "Location"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The `index`-th value of a header; `index` moves past it.
std::optional<std::string> FindHeader(const ce::net::ResponseHead& head, std::string_view name, DWORD* index) {
  // Counts the lines that match the name. With index 1 and two matching lines, the first is
  // skipped, the second is returned and index becomes 2; the next call then finds nothing.
  DWORD seen = 0;
  const DWORD wanted = index ? *index : 0;
  for (const auto& line : head.lines) {
    // The name ends at the first colon, so later colons, as in a URL, stay in the value. Lines
    // without one are passed over.
    const auto colon = line.find(':');
    if (colon == std::string::npos || !EqualsIgnoringCase(Trim(std::string_view(line).substr(0, colon)), name))
      continue;
    if (seen++ < wanted) continue;
    if (index) *index = seen;
    return std::string(Trim(std::string_view(line).substr(colon + 1)));
  }
  return std::nullopt;
}

// The status line's parts ignore `index`; only header lookups use it. `buffer` is read for
// HTTP_QUERY_CUSTOM alone.
std::optional<std::string> Answer(const ce::net::ResponseHead& head, DWORD level, const void* buffer, DWORD* index) {
  switch (level) {
    case HTTP_QUERY_STATUS_CODE: return std::to_string(head.status);
    case HTTP_QUERY_STATUS_TEXT: return head.status_text;
    case HTTP_QUERY_VERSION: return head.version;
    case HTTP_QUERY_RAW_HEADERS_CRLF: {
      // Rebuilds the head from its parts: the status line, such as "HTTP/1.1 200 OK", each header
      // line, and an empty line to end it.
      std::string raw = head.version + " " + std::to_string(head.status) + " " + head.status_text + "\r\n";
      for (const auto& line : head.lines) raw.append(line).append("\r\n");
      return raw.append("\r\n");
    }
    // Here the caller's buffer is input and holds the header's name. It is converted before the
    // answer is written over it.
    case HTTP_QUERY_CUSTOM: return FindHeader(head, ce::WideToUtf8(static_cast<LPCWSTR>(buffer)), index);
    default: break;
  }
  for (const auto& query : kHeaderQueries) {
    if (query.level == level) return FindHeader(head, query.name, index);
  }
  // A query that is not known ends here too, and is reported like a header that is absent.
  return std::nullopt;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

// Strings come back in WCHARs with the length in bytes (without the terminator on success, the
// whole need with it on ERROR_INSUFFICIENT_BUFFER); HTTP_QUERY_FLAG_NUMBER gives a DWORD.
extern "C" BOOL HttpQueryInfo(HINTERNET request_handle, DWORD info_level, LPVOID buffer,
                              LPDWORD buffer_length, LPDWORD index) {
  auto request = ce::net::LookupInternetHandleAs<ce::net::HttpRequest>(request_handle);
  if (!request) return FALSE;
  if (!buffer_length) return Fail(ERROR_INVALID_PARAMETER);
  const DWORD level = info_level & HTTP_QUERY_HEADER_MASK;
  const DWORD modifiers = info_level & ~HTTP_QUERY_HEADER_MASK;
  if (modifiers & ~HTTP_QUERY_FLAG_NUMBER) return Fail(ERROR_HTTP_INVALID_QUERY_REQUEST);
  // A custom query has its name in the buffer, so a null buffer cannot be used to ask for the
  // size.
  if (level == HTTP_QUERY_CUSTOM && !buffer) return Fail(ERROR_INVALID_PARAMETER);
  // There is nothing to answer from until the request has been sent and has a status.
  if (!request->sent() || request->head().status == 0) return Fail(ERROR_INTERNET_INCORRECT_HANDLE_STATE);

  // Works on a copy, so a call that fails for want of space can be repeated with the same index
  // and finds the same header.
  DWORD next_index = index ? *index : 0;
  const auto value = Answer(request->head(), level, buffer, &next_index);
  if (!value) return Fail(ERROR_HTTP_HEADER_NOT_FOUND);

  if (modifiers & HTTP_QUERY_FLAG_NUMBER) {
    DWORD number = 0;
    // Reads the leading digits only: "12 px" gives 12. Text that starts with no digit, or a number
    // too large for a DWORD, gives 0.
    auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
    if (error != std::errc() || end == value->data()) number = 0;
    if (!buffer || *buffer_length < sizeof(DWORD)) {
      *buffer_length = sizeof(DWORD);
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, &number, sizeof number);
    *buffer_length = sizeof(DWORD);
  } else {
    const std::u16string wide = ce::AnsiToWide(*value);
    // Sizes are in bytes: "OK" needs (2 + 1) * 2 = 6 with its terminator, and a successful call
    // reports 4.
    const DWORD needed = static_cast<DWORD>((wide.size() + 1) * sizeof(WCHAR));
    if (!buffer || *buffer_length < needed) {
      *buffer_length = needed;
      // The buffer itself is left alone, so a custom query's name is still in it.
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    std::memcpy(buffer, wide.c_str(), needed);
    *buffer_length = needed - sizeof(WCHAR);
  }
  // Reached only on success. For answers that are not header lookups the index goes back
  // unchanged.
  if (index) *index = next_index;
  return TRUE;
}
