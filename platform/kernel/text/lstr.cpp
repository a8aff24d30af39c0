// The platform's own string calls. They compare by code unit (after case mapping for the "i"
// forms): the device's en-US collation is not reproduced, so ordering is stable and
// locale-free. A null string reads as empty.
#include <algorithm>
#include <string_view>

#include "ce/errors.h"
#include "ce/text.h"
#include "kernel/text/case_map.h"

namespace {

// The view borrows the caller's memory and excludes the terminator. Building it scans to the first
// zero, so a non-null text must be terminated.
std::u16string_view View(LPCWSTR text) { return text == nullptr ? std::u16string_view() : text; }

// Units compare as unsigned values, and when one string is a prefix of the other the shorter sorts
// first: "ab" against "abc" gives -1.
int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
  const int result = a.compare(b);
  return result < 0 ? -1 : result > 0 ? 1 : 0;
}

// A pointer whose high bits are zero carries one character.
bool IsSingleCharacter(LPCWSTR text) { return reinterpret_cast<UINT_PTR>(text) <= 0xFFFF; }

template <typename Map>
LPWSTR MapInPlace(LPWSTR text, Map map) {
  // The character is mapped in the pointer value itself and never dereferenced: 0x00E9 through
  // ToUpper comes back as 0x00C9. Null also takes this branch, so the loop below cannot see it.
  if (IsSingleCharacter(text)) {
    const auto c = static_cast<char16_t>(reinterpret_cast<UINT_PTR>(text));
    return reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(map(c)));
  }
  for (WCHAR* p = text; *p != 0; ++p) *p = map(*p);
  return text;
}

template <typename Map>
DWORD MapBuffer(LPWSTR text, DWORD length, Map map) {
  // Exactly length units are mapped, so the text needs no terminator and an embedded zero does not
  // end the work.
  if (text == nullptr) return 0;
  std::transform(text, text + length, text, map);
  return length;
}

}  // namespace

extern "C" int lstrlen(LPCWSTR text) { return static_cast<int>(View(text).size()); }

// Writes the source length plus one unit; the caller must provide that room. A null source stores
// an empty string.
extern "C" LPWSTR lstrcpy(LPWSTR target, LPCWSTR source) {
  if (target == nullptr) return nullptr;
  const std::u16string_view text = View(source);
  std::copy(text.begin(), text.end(), target);
  target[text.size()] = u'\0';
  return target;
}

// Copies at most max_chars - 1 characters and always terminates.
extern "C" LPWSTR lstrcpyn(LPWSTR target, LPCWSTR source, int max_chars) {
  // A count of zero or less has no room even for the terminator, so target comes back untouched.
  if (target == nullptr || max_chars <= 0) return target;
  const std::size_t room = static_cast<std::size_t>(max_chars) - 1;
  std::size_t length = 0;
  // The bound is tested before each read, so a source longer than room need not be terminated. For
  // max_chars 5 and "hello", room is 4 and the result is "hell".
  if (source != nullptr) {
    while (length < room && source[length] != 0) ++length;
    std::copy(source, source + length, target);
  }
  target[length] = u'\0';
  return target;
}

// Target must already hold a terminated string, because its length gives the place to append.
extern "C" LPWSTR lstrcat(LPWSTR target, LPCWSTR source) {
  if (target == nullptr) return nullptr;
  lstrcpy(target + View(target).size(), source);
  return target;
}

extern "C" int lstrcmp(LPCWSTR a, LPCWSTR b) { return CompareOrdinal(View(a), View(b)); }
extern "C" int lstrcmpi(LPCWSTR a, LPCWSTR b) { return ce::CompareIgnoreCase(View(a), View(b)); }

extern "C" LPWSTR CharLower(LPWSTR text) { return MapInPlace(text, ce::ToLower); }
extern "C" LPWSTR CharUpper(LPWSTR text) { return MapInPlace(text, ce::ToUpper); }
extern "C" DWORD CharLowerBuff(LPWSTR text, DWORD length) {
  return MapBuffer(text, length, ce::ToLower);
}
extern "C" DWORD CharUpperBuff(LPWSTR text, DWORD length) {
  return MapBuffer(text, length, ce::ToUpper);
}

// Stays put on the terminator, so repeated calls cannot walk past the end. A step is one code
// unit, which makes a surrogate pair two steps.
extern "C" LPWSTR CharNext(LPCWSTR text) {
  if (text == nullptr) return nullptr;
  return const_cast<LPWSTR>(*text != 0 ? text + 1 : text);
}

extern "C" LPWSTR CharPrev(LPCWSTR start, LPCWSTR current) {
  if (current == nullptr) return nullptr;
  return const_cast<LPWSTR>(current > start ? current - 1 : current);
}

// A count of -1 means terminated text; zero is valid and compares as empty. Failure returns 0,
// which differs from CSTR_EQUAL, so callers must not test the result as they would lstrcmp's. The
// locale argument is ignored.
extern "C" int CompareString(LCID, DWORD flags, LPCWSTR a, int a_chars, LPCWSTR b, int b_chars) {
  if (a == nullptr || b == nullptr || a_chars < -1 || b_chars < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view x =
      a_chars == -1 ? std::u16string_view(a) : std::u16string_view(a, a_chars);
  const std::u16string_view y =
      b_chars == -1 ? std::u16string_view(b) : std::u16string_view(b, b_chars);
  const int order =
      (flags & NORM_IGNORECASE) != 0 ? ce::CompareIgnoreCase(x, y) : CompareOrdinal(x, y);
  return order < 0 ? CSTR_LESS_THAN : order > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}
