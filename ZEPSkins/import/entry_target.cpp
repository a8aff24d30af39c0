#include "import/entry_target.h"

#include "import/theme_file_format.h"

namespace zepskins {
namespace {

// Both stand for the target folder: "%s\" before the theme's own files, "[Path2]\" before the
// weather icons' folders, the marker the theme's data uses for its own folder.
constexpr std::u16string_view kFolderMarker = u"%s\\";
constexpr std::u16string_view kPath2Marker = u"[Path2]\\";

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
  std::u16string_view rest;
  if (name.starts_with(kFolderMarker)) {
    rest = name.substr(kFolderMarker.size());
  } else if (name.starts_with(kPath2Marker)) {
    rest = name.substr(kPath2Marker.size());
  } else {
    return std::nullopt;
  }
  if (ClimbsOut(rest)) return std::nullopt;
  if (folder.size() + 1 + rest.size() > kMaxTargetPath) return std::nullopt;
  std::u16string target;
  target.reserve(folder.size() + 1 + rest.size());
  target.append(folder).append(u"\\").append(rest);
  return target;
}

}  // namespace zepskins
