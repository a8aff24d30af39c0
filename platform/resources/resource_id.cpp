/*
 * Reads resource ids from a byte stream and compares them with the forms an API argument can take.
 * An ordinal and a name do not match each other, even when the name looks like a number.
 */
#include "resources/resource_id.h"

#include <algorithm>

#include "ce/module.h"

namespace ce::resources {
namespace {

// Folds the ASCII letters alone; other characters must be identical to match.
char16_t Fold(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; }

// "#123" names ordinal 123.
bool NumberName(std::u16string_view text, WORD& value) {
  if (text.size() < 2 || text[0] != u'#') return false;
  DWORD number = 0;
  for (char16_t c : text.substr(1)) {
    if (c < u'0' || c > u'9') return false;
    number = number * 10 + (c - u'0');
    // Checking after each digit keeps number at 655359 or less, so it cannot overflow.
    if (number > 0xFFFF) return false;
  }
  value = static_cast<WORD>(number);
  return true;
}

}  // namespace

bool ResourceId::Matches(LPCWSTR id) const {
  if (!id) return false;
  if (IS_INTRESOURCE(id)) return IsOrdinal() && ordinal == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(id));
  const std::u16string_view text(id);
  WORD number = 0;
  // "#0" matches nothing, since 0 means the id has no ordinal; "#12a" is compared as a plain name.
  if (NumberName(text, number)) return IsOrdinal() && ordinal == number;
  if (IsOrdinal()) return false;
  return std::equal(name.begin(), name.end(), text.begin(), text.end(),
                    [](char16_t a, char16_t b) { return Fold(a) == Fold(b); });
}

LPCWSTR ResourceId::AsArgument() const { return IsOrdinal() ? MAKEINTRESOURCE(ordinal) : name.c_str(); }

ResourceId ReadResourceId(ByteReader& reader) {
  ResourceId id;
  // The copy looks ahead without moving reader, as a first word other than 0xFFFF is already part
  // of the string.
  ByteReader peek = reader;
  if (peek.U16() == 0xFFFF) {
    reader.U16();
    id.ordinal = reader.U16();
  } else {
    id.name = reader.String();
  }
  return id;
}

}  // namespace ce::resources
