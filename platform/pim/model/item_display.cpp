/*
 * Builds the command line, starts the program for the item's kind and returns without keeping hold
 * of it.
 */
#include "pim/model/item_display.h"

#include <string>

#include "pim/model/display_command.h"
#include "windows.h"

namespace ce::pim {

HRESULT DisplayItem(const PimItem& item) {
  if (item.oid == 0 && item.kind == ItemKind::kContact) return E_FAIL;
  // Kept in a variable because CreateProcess takes a writable buffer.
  std::u16string arguments = FormatDisplayCommand(item);
  PROCESS_INFORMATION started{};
  if (!CreateProcess(DisplayProgram(item.kind), arguments.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     nullptr, &started))
    return E_FAIL;
  // Closing the handles does not end the program.
  if (started.hThread) CloseHandle(started.hThread);
  if (started.hProcess) CloseHandle(started.hProcess);
  return S_OK;
}

}  // namespace ce::pim
