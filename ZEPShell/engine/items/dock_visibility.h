// DockVisibilityTable: whether each dock was last shown or hidden, per page, for as long as the
// program runs. Keys are "<page name>::<dock name>", "::<dock name>" for a pinned dock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::u16string DockVisibilityKey(std::u16string_view pageName, std::u16string_view dockName);

namespace dock_visibility {

std::optional<bool> Find(const std::u16string& key);
void Set(const std::u16string& key, bool visible);
void Erase(const std::u16string& key);
// Another theme was loaded.
void Clear();

}  // namespace dock_visibility
