/*
 * Converts between a registry value written as one text and its root index, key path and value
 * name. Splitting cuts at the first and the last backslash, and joining puts the parts together
 * again.
 */
#include "foundation/registry/registry_value_path.h"

#include <algorithm>
#include <iterator>

namespace {

// Folding ASCII letters is enough for the root names and does not depend on the locale.
char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return std::ranges::equal(a, b, [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

HKEY WatchedRootKey(int index) {
  switch (index) {
    case 0: return HKEY_CLASSES_ROOT;
    case 1: return HKEY_CURRENT_USER;
    case 2: return HKEY_LOCAL_MACHINE;
    default: return nullptr;
  }
}

std::u16string_view WatchedRootName(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kWatchedRootNames))) return {};
  return kWatchedRootNames[index];
}

// "hkey_current_user\A\B\c" gives root 1, key path "A\B" and value name "c". The output is written
// only after all checks have passed, so an error leaves it as it was.
ValuePathError SplitRegistryValuePath(std::u16string_view text, RegistryValuePath& out) {
  const std::size_t firstSlash = text.find(u'\\');
  const std::u16string_view rootName = text.substr(0, firstSlash);
  const auto* match = std::ranges::find_if(kWatchedRootNames, [&](std::u16string_view name) {
    return SameIgnoringCase(name, rootName);
  });
  if (match == std::end(kWatchedRootNames)) return ValuePathError::kBadRoot;
  // The root is judged first, so a root name alone reports a missing value and not a bad root.
  if (firstSlash == std::u16string_view::npos) return ValuePathError::kNoValue;
  const std::u16string_view rest = text.substr(firstSlash + 1);
  const std::size_t lastSlash = rest.rfind(u'\\');
  if (lastSlash == std::u16string_view::npos) return ValuePathError::kNoValue;
  out.root = static_cast<int>(match - std::begin(kWatchedRootNames));
  out.keyPath = std::u16string(rest.substr(0, lastSlash));
  out.valueName = std::u16string(rest.substr(lastSlash + 1));
  return ValuePathError::kNone;
}

std::u16string JoinRegistryValuePath(const RegistryValuePath& path) {
  // An index outside the table gives an empty name, and the text then starts with the backslash.
  std::u16string text(WatchedRootName(path.root));
  text += u'\\';
  text += path.keyPath;
  // The separator goes in even after an empty key, so that the text splits back into the same
  // fields; a key that already ends in one gets no second.
  if (!path.keyPath.ends_with(u'\\')) text += u'\\';
  text += path.valueName;
  return text;
}
