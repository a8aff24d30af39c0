// Re-positions a running dialog's controls from another of its templates (the one for the new
// screen shape) and refreshes what the move does not: button and static pictures of the template,
// list and combo box selections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <windows.h>

namespace foundation::dialogs {

// One control of a standard template, as far as a re-layout needs it.
struct TemplateItem {
  DWORD style = 0;
  RECT units{};  // x, y, x + cx, y + cy in dialog units
  WORD id = 0;
  WORD classOrdinal = 0;  // 0 when the class is given by name
  WORD titleOrdinal = 0;  // 0 when the title is text
  bool titleIsOrdinal = false;
};

// The items of a standard (non-extended) template; nothing when the bytes end early.
std::optional<std::vector<TemplateItem>> ReadTemplateItems(std::span<const std::uint8_t> bytes);

}  // namespace foundation::dialogs

// False when the template cannot be loaded or when two or more of its controls have the id 0xFFFF
// (the moves are made either way).
bool RelayoutDialog(HINSTANCE module, HWND dialog, int templateId);
