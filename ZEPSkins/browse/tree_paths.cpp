/*
 * Cuts and splits backslash-separated paths as plain text, without asking the file system.
 */
#include "browse/tree_paths.h"

namespace zepskins {

std::u16string UpPath(std::u16string_view path) {
  if (path.ends_with(u'\\')) path.remove_suffix(1);
  const auto slash = path.rfind(u'\\');
  if (slash == std::u16string_view::npos || slash == 0) return u"\\";
  return std::u16string(path.substr(0, slash));
}

std::vector<std::u16string> PathParts(std::u16string_view path) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    // Empty stretches, such as the one before a leading backslash, give no part: "\A\B\" yields
    // "A" and "B".
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace zepskins
