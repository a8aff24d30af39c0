#include "kernel/registry/name_fold.h"

#include <locale.h>
#include <wctype.h>

namespace ce::registry {
namespace {

// The host's full Unicode case table, independent of the process's own locale.
locale_t UnicodeLocale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

}  // namespace

char16_t FoldChar(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  if (c >= 0xD800 && c <= 0xDFFF) return c;  // halves of a surrogate pair fold as themselves
  const locale_t locale = UnicodeLocale();
  if (!locale) return c;
  const wint_t upper = ::towupper_l(static_cast<wint_t>(c), locale);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

FoldedName::FoldedName(std::u16string_view name) {
  if (name.size() > MAX_REG_VALUE_NAME) return;
  for (char16_t c : name) buffer_[length_++] = FoldChar(c);
  buffer_[length_] = 0;
  valid_ = true;
}

}  // namespace ce::registry
