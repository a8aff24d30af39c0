// The C library's string functions over WCHAR.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "ce/text.h"
#include "kernel/text/case_map.h"

namespace {

// The terminator is never a member: asking for 0 returns false, which wcscspn must allow for.
bool InSet(const char16_t* set, char16_t c) {
  for (; *set != 0; ++set) {
    if (*set == c) return true;
  }
  return false;
}

int Sign(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }

}  // namespace

std::size_t wcslen(const char16_t* text) { return std::char_traits<char16_t>::length(text); }

// The limit is tested before the character is read, so a buffer of max_chars units needs no
// terminator.
std::size_t wcsnlen(const char16_t* text, std::size_t max_chars) {
  std::size_t length = 0;
  while (length < max_chars && text[length] != 0) ++length;
  return length;
}

// The length is taken before anything moves, and memmove allows the two ranges to overlap. The
// target must have room for the terminator too.
char16_t* wcscpy(char16_t* target, const char16_t* source) {
  std::memmove(target, source, (wcslen(source) + 1) * sizeof(char16_t));
  return target;
}

// Fills the rest of the count with zeros: "ab" with count 5 writes two letters and three zeros. A
// source of count or more characters leaves the target without a terminator.
char16_t* wcsncpy(char16_t* target, const char16_t* source, std::size_t count) {
  const std::size_t length = wcsnlen(source, count);
  std::memmove(target, source, length * sizeof(char16_t));
  std::fill(target + length, target + count, u'\0');
  return target;
}

char16_t* wcscat(char16_t* target, const char16_t* source) {
  wcscpy(target + wcslen(target), source);
  return target;
}

// The count limits what is taken from source, not the size of target. The result is always
// terminated, so target needs room for one unit beyond the joined text.
char16_t* wcsncat(char16_t* target, const char16_t* source, std::size_t count) {
  char16_t* end = target + wcslen(target);
  const std::size_t length = wcsnlen(source, count);
  std::memmove(end, source, length * sizeof(char16_t));
  end[length] = u'\0';
  return target;
}

int wcscmp(const char16_t* a, const char16_t* b) { return wcsncmp(a, b, SIZE_MAX); }

int wcsncmp(const char16_t* a, const char16_t* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Reaching the terminator with equal units means both strings ended together, and Sign then
    // returns 0.
    if (a[i] != b[i] || a[i] == 0) return Sign(a[i], b[i]);
  }
  return 0;
}

int _wcsicmp(const char16_t* a, const char16_t* b) { return _wcsnicmp(a, b, SIZE_MAX); }

// Folds and compares one unit at a time, so the order returned is that of the lower-case units. A
// count of 0 compares equal.
int _wcsnicmp(const char16_t* a, const char16_t* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t x = ce::ToLower(a[i]);
    const char16_t y = ce::ToLower(b[i]);
    if (x != y || x == 0) return Sign(x, y);
  }
  return 0;
}

// An empty part is found at position 0, so the result is text itself.
const char16_t* wcsstr(const char16_t* text, const char16_t* part) {
  const std::u16string_view haystack(text);
  const std::size_t at = haystack.find(part);
  return at == std::u16string_view::npos ? nullptr : text + at;
}

char16_t* wcsstr(char16_t* text, const char16_t* part) {
  // The cast selects the const overload; without it this function would call itself forever. The
  // other non-const overloads below do the same.
  return const_cast<char16_t*>(wcsstr(static_cast<const char16_t*>(text), part));
}

const char16_t* wcschr(const char16_t* text, char16_t c) {
  for (;; ++text) {
    // Testing for a match before the end lets a search for 0 return the terminator's position.
    // wcsrchr keeps the same order.
    if (*text == c) return text;
    if (*text == 0) return nullptr;
  }
}

char16_t* wcschr(char16_t* text, char16_t c) {
  return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(text), c));
}

const char16_t* wcsrchr(const char16_t* text, char16_t c) {
  const char16_t* found = nullptr;
  for (;; ++text) {
    if (*text == c) found = text;
    if (*text == 0) return found;
  }
}

char16_t* wcsrchr(char16_t* text, char16_t c) {
  return const_cast<char16_t*>(wcsrchr(static_cast<const char16_t*>(text), c));
}

const char16_t* wcspbrk(const char16_t* text, const char16_t* set) {
  for (; *text != 0; ++text) {
    if (InSet(set, *text)) return text;
  }
  return nullptr;
}

char16_t* wcspbrk(char16_t* text, const char16_t* set) {
  return const_cast<char16_t*>(wcspbrk(static_cast<const char16_t*>(text), set));
}

std::size_t wcsspn(const char16_t* text, const char16_t* set) {
  std::size_t length = 0;
  while (text[length] != 0 && InSet(set, text[length])) ++length;
  return length;
}

// The explicit test for 0 is what stops the scan, because InSet does not report the terminator as
// a member.
std::size_t wcscspn(const char16_t* text, const char16_t* set) {
  std::size_t length = 0;
  while (text[length] != 0 && !InSet(set, text[length])) ++length;
  return length;
}

// Cuts tokens in place by overwriting the delimiter after each one, so text must be writable. With
// ",a,,b" and "," the first call returns "a", the second skips the empty field and returns "b"
// with the context set to null, and the third returns null.
char16_t* wcstok(char16_t* text, const char16_t* delimiters, char16_t** context) {
  char16_t* start = text != nullptr ? text : *context;
  if (start == nullptr) return nullptr;
  start += wcsspn(start, delimiters);
  if (*start == 0) {
    *context = nullptr;
    return nullptr;
  }
  char16_t* end = start + wcscspn(start, delimiters);
  if (*end != 0) {
    *end = u'\0';
    *context = end + 1;
  } else {
    *context = nullptr;
  }
  return start;
}

char16_t* wcstok(char16_t* text, const char16_t* delimiters) {
  // Each thread has a single saved position, so starting on a second string discards the place in
  // the first. Nested scans need the form with an explicit context.
  thread_local char16_t* context = nullptr;
  return wcstok(text, delimiters, &context);
}

// The copy comes from malloc and belongs to the caller, who releases it with free. The result is
// null for null text or when allocation fails.
char16_t* wcsdup(const char16_t* text) {
  if (text == nullptr) return nullptr;
  const std::size_t bytes = (wcslen(text) + 1) * sizeof(char16_t);
  auto* copy = static_cast<char16_t*>(std::malloc(bytes));
  if (copy != nullptr) std::memcpy(copy, text, bytes);
  return copy;
}

char16_t* _wcsdup(const char16_t* text) { return wcsdup(text); }

char16_t* _wcslwr(char16_t* text) {
  for (char16_t* p = text; *p != 0; ++p) *p = ce::ToLower(*p);
  return text;
}

char16_t* _wcsupr(char16_t* text) {
  for (char16_t* p = text; *p != 0; ++p) *p = ce::ToUpper(*p);
  return text;
}
