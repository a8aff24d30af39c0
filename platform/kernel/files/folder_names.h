// Case-insensitive lookup of a name in a host folder. The folder's names are read once and kept
// in a small cache keyed by the folder, checked against the folder's modification time on every
// use. A listing read within a moment of the folder's last change is not trusted the next time
// (the host stamps times at a coarse tick, so a change in the same tick would not show).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ce {

// The host (UTF-8) name of the entry of `folder` whose device name equals `name` ignoring case,
// or nullopt when the folder has none (or cannot be read). An exact match wins over others.
std::optional<std::string> FindNameInFolder(const std::string& folder, std::u16string_view name);

// Drops every cached listing (tests; a process that changed many folders at once).
void ClearFolderNameCache();

}  // namespace ce
