/*
 * Splits a URL into the parts the caller asked for in a URL_COMPONENTS structure. InternetCrackUrl
 * checks its arguments, lets SplitUrl find the parts, and passes each to Deliver, which skips it,
 * points into the URL or copies it, depending on the caller's pointer and length.
 */
#include <array>
#include <cstring>
#include <string_view>

#include "ce/errors.h"
#include "ce/wininet.h"
#include "net/url_crack.h"

namespace {

// Holds the addresses of the caller's own fields, so Deliver updates the structure in place.
struct Component {
  LPWSTR* text;
  DWORD* length;
  std::u16string_view part;
};

// One part into the caller's buffer, or pointed to inside the URL; false when the buffer is
// too small (its length then says how many characters, with the terminator, are needed).
bool Deliver(const Component& component, LPCWSTR url, std::u16string_view whole) {
  // A length of zero means the caller does not want this part.
  if (*component.length == 0) return true;
  const auto size = static_cast<DWORD>(component.part.size());
  // The pointer leads into the caller's URL, so the text has no terminator of its own and lives as
  // long as the URL. An empty part points to the URL's end.
  if (!*component.text) {
    const auto offset = component.part.empty() ? whole.size() : component.part.data() - whole.data();
    *component.text = const_cast<LPWSTR>(url + offset);
    *component.length = size;
    return true;
  }
  // The terminator needs room too: an 11-character host fails with a length of 11, which then
  // becomes 12.
  if (*component.length <= size) {
    *component.length = size + 1;
    return false;
  }
  if (size > 0) std::memcpy(*component.text, component.part.data(), size * sizeof(WCHAR));
  (*component.text)[size] = u'\0';
  *component.length = size;
  return true;
}

}  // namespace

extern "C" BOOL InternetCrackUrl(LPCWSTR url, DWORD url_length, DWORD flags, LPURL_COMPONENTS components) {
  if (!url || !components || components->dwStructSize != sizeof(URL_COMPONENTS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (flags & (ICU_ESCAPE | ICU_DECODE)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const std::u16string_view whole = url_length ? std::u16string_view(url, url_length) : std::u16string_view(url);
  DWORD error = ERROR_SUCCESS;
  const auto parts = ce::net::SplitUrl(whole, error);
  if (!parts) {
    SetLastError(error);
    return FALSE;
  }
  // Without a place for the extra information, the path keeps it.
  std::u16string_view path = parts->path;
  // If the path is "/a" and the extra part "?b=1", the path becomes "/a?b=1". This relies on the
  // extra part starting right where the path ends.
  if (components->dwExtraInfoLength == 0 && !parts->extra.empty())
    path = whole.substr(parts->path.data() - whole.data(), parts->path.size() + parts->extra.size());

  const std::array<Component, 6> list = {{
      {&components->lpszScheme, &components->dwSchemeLength, parts->scheme},
      {&components->lpszHostName, &components->dwHostNameLength, parts->host},
      {&components->lpszUserName, &components->dwUserNameLength, parts->user},
      {&components->lpszPassword, &components->dwPasswordLength, parts->password},
      {&components->lpszUrlPath, &components->dwUrlPathLength, path},
      {&components->lpszExtraInfo, &components->dwExtraInfoLength, parts->extra},
  }};
  bool fits = true;
  // Deliver stands before the &&, so it runs for every part even after one did not fit, and one
  // call reports all the lengths needed.
  for (const auto& component : list) fits = Deliver(component, url, whole) && fits;
  components->nScheme = parts->scheme_id;
  components->nPort = parts->port;
  if (!fits) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  return TRUE;
}
