// How an item reaches the program that shows it: "\Windows\calendar.exe", "tasks.exe" or
// "addrbook.exe", started with the item's OID ("0x40000005"), or, for an item never saved, with
// "new" and its preset times, each "2026-12-17T15:00:00" or "none":
//   calendar.exe new START END          tasks.exe new START DUE
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pim/store/pim_item.h"

namespace ce::pim {

struct DisplayCommand {
  DWORD oid = 0;  // 0: a new item
  // A new appointment's start and end, a new task's start and due date.
  std::optional<double> first;
  std::optional<double> second;

  bool operator==(const DisplayCommand&) const = default;
};

// The device path of the program that shows items of the kind.
const char16_t* DisplayProgram(ItemKind kind);

std::u16string FormatDisplayCommand(const PimItem& item);

// Nothing for a line that is neither form; an OID of 0 is none.
std::optional<DisplayCommand> ParseDisplayCommand(std::u16string_view line);

}  // namespace ce::pim
