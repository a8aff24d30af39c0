#include "import/entry_target.h"

#include "import/theme_file_format.h"

namespace zepskins {
namespace {

constexpr std::u16string_view kFolderMarker = u"%s\\";

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool ClimbsOut(std::u16string_view rest) {
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    if (rest.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::optional<std::u16string> EntryTarget(std::u16string_view name, std::u16string_view folder) {
  if (!name.starts_with(kFolderMarker)) return std::nullopt;
  const std::u16string_view rest = name.substr(kFolderMarker.size());
  if (ClimbsOut(rest)) return std::nullopt;
  if (folder.size() + 1 + rest.size() > kMaxTargetPath) return std::nullopt;
  std::u16string target;
  target.reserve(folder.size() + 1 + rest.size());
  target.append(folder).append(u"\\").append(rest);
  return target;
}

}  // namespace zepskins
