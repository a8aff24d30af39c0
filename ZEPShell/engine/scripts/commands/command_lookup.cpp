/*
 * Looks up commands by id, which is used as the row index, and by name, which is searched from the
 * first row, so the table must keep its rows in id order for the two to agree.
 */
#include "engine/scripts/commands/command_lookup.h"

#include <string>

#include <windows.h>

#include "engine/scripts/script_command_table.h"

const char16_t* ScriptCommandName(std::int32_t id, std::int32_t itemType) {
  if (id < 0 || id >= kScriptCommandCount) return nullptr;
  const ScriptCommand& row = ScriptCommandTable[static_cast<std::size_t>(id)];
  // itemType -1 passes only on kAnyItem rows.
  if (row.itemTypeFilter != kAnyItem && row.itemTypeFilter != itemType && itemType != kAnyItemType) return nullptr;
  // The table's names are literals, so the view ends in a terminating zero.
  return row.displayName.data();
}

std::int32_t FindScriptCommand(std::u16string_view displayName) {
  const std::u16string wanted(displayName);
  for (const ScriptCommand& row : ScriptCommandTable) {
    if (_wcsicmp(std::u16string(row.displayName).c_str(), wanted.c_str()) == 0) return row.id;
  }
  return 0;
}
