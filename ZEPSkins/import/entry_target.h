// Where one entry of a theme file goes: its name, taken as plain text, with the leading "%s" or
// "[Path2]" standing for the target folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zepskins {

// The target path of an entry named `name` (without its terminating zero) below `folder`, or
// nothing when the entry must not be written: the name begins with neither "%s\" nor
// "[Path2]\", a part of the rest between backslashes or slashes is "..", or the path would be
// longer than 259 units.
// Every other character, "%" included, stays as it stands.
std::optional<std::u16string> EntryTarget(std::u16string_view name, std::u16string_view folder);

}  // namespace zepskins
