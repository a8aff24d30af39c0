// The wide formatting entries: wsprintf's fixed limit, the counted _snwprintf form and the C form
// of swprintf. All of them share one formatter and never write past the count they are given.
#include <algorithm>
#include <climits>

#include "ce/text.h"
#include "kernel/text/wide_format.h"

namespace {

// wsprintf: at most WSPRINTF_LIMIT - 1 characters, always terminated.
int FormatLimited(LPWSTR out, LPCWSTR format, va_list args) {
  if (out == nullptr) return 0;
  const std::size_t room = WSPRINTF_LIMIT - 1;
  const std::size_t length = std::min(ce::FormatWide({out, room}, format, args), room);
  out[length] = u'\0';
  return static_cast<int>(length);
}

// _snwprintf: `count` characters; the terminator only when there is room for it.
int FormatCounted(WCHAR* out, std::size_t count, const WCHAR* format, va_list args) {
  if (out == nullptr && count != 0) return -1;
  const std::size_t length = ce::FormatWide({out, count}, format, args);
  if (length > count || length > INT_MAX) return -1;
  if (length < count) out[length] = u'\0';
  return static_cast<int>(length);
}

// swprintf: always terminated; -1 when the text had to be cut.
int FormatTerminated(char16_t* out, std::size_t count, const char16_t* format, va_list args) {
  if (out == nullptr || count == 0) return -1;
  const std::size_t length = ce::FormatWide({out, count - 1}, format, args);
  out[std::min(length, count - 1)] = u'\0';
  return length >= count || length > INT_MAX ? -1 : static_cast<int>(length);
}

}  // namespace

extern "C" int wvsprintf(LPWSTR out, LPCWSTR format, va_list args) {
  return FormatLimited(out, format, args);
}

extern "C" int wsprintf(LPWSTR out, LPCWSTR format, ...) {
  va_list args;
  va_start(args, format);
  const int length = FormatLimited(out, format, args);
  va_end(args);
  return length;
}

extern "C" int _vsnwprintf(WCHAR* out, std::size_t count, const WCHAR* format, va_list args) {
  return FormatCounted(out, count, format, args);
}

extern "C" int _snwprintf(WCHAR* out, std::size_t count, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = FormatCounted(out, count, format, args);
  va_end(args);
  return length;
}

int vswprintf(char16_t* out, std::size_t count, const char16_t* format, va_list args) {
  return FormatTerminated(out, count, format, args);
}

int swprintf(char16_t* out, std::size_t count, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int length = FormatTerminated(out, count, format, args);
  va_end(args);
  return length;
}
