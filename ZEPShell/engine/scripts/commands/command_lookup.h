// The two lookups the command and script editors make over the command table.
#pragma once

#include <cstdint>
#include <string_view>

// Any item type: the script editor names every step.
inline constexpr std::int32_t kAnyItemType = -2;

// The display name of command `id` when it is offered for `itemType` (the row is for any item,
// or for that type, or `itemType` is kAnyItemType); null otherwise or for an id outside the table.
// -1 stands for a script of no item, which is offered only the rows for any item.
const char16_t* ScriptCommandName(std::int32_t id, std::int32_t itemType);

// The id of the first row whose display name equals `displayName` ignoring letter case; 0 ("None")
// when none does.
std::int32_t FindScriptCommand(std::u16string_view displayName);
