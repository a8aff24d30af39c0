/*
 * Trims a string in place and formats text through a fixed stack buffer. TrimString finishes the
 * left end before the right one works on what remains.
 */
#include "foundation/text/string_helpers.h"

#include <cstdarg>

namespace {

constexpr char16_t kSpace = u' ';

// With the set " \t", the text " \t " has no character outside the set, so the first step is
// skipped and the second removes just the leading space.
void TrimLeft(std::u16string& text, std::u16string_view set) {
  const auto first = text.find_first_not_of(set);
  if (first != std::u16string::npos) text.erase(0, first);
  const auto spaces = text.find_first_not_of(kSpace);
  text.erase(0, spaces == std::u16string::npos ? text.size() : spaces);
}

void TrimRight(std::u16string& text, std::u16string_view set) {
  const auto last = text.find_last_not_of(set);
  if (last != std::u16string::npos) text.erase(last + 1);
  const auto spaces = text.find_last_not_of(kSpace);
  text.erase(spaces == std::u16string::npos ? 0 : spaces + 1);
}

}  // namespace

void TrimString(std::u16string& text, std::u16string_view set, bool left, bool right) {
  if (left) TrimLeft(text, set);
  if (right) TrimRight(text, set);
}

void FormatText(std::u16string& out, LPCWSTR format, ...) {
  // wvsprintf takes no buffer size but stops at WSPRINTF_LIMIT characters, terminator included, so
  // the buffer must not be smaller.
  WCHAR buffer[WSPRINTF_LIMIT] = {};
  va_list args;
  va_start(args, format);
  wvsprintf(buffer, format, args);
  va_end(args);
  out.assign(buffer);
}
