// The standard (non-extended) dialog template as resource compilers lay it out: the header, the
// menu, class and title (each an ordinal or a string), with DS_SETFONT the point size and face,
// then the items, each on a 4-byte boundary from the template's start.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ce/dialog.h"
#include "resources/resource_id.h"

namespace ce::dialogs {

struct DialogItem {
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT units{};  // dialog units: left, top, right, bottom
  WORD id = 0;
  resources::ResourceId cls;    // ordinal 0x80 to 0x85, or a class name
  resources::ResourceId title;  // text, or an ordinal (an icon or bitmap of a static)
  std::span<const std::uint8_t> creation_data;
};

struct DialogTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  RECT units{};
  resources::ResourceId menu;
  resources::ResourceId cls;
  std::u16string title;
  WORD point_size = 0;  // with DS_SETFONT
  std::u16string face;
  std::vector<DialogItem> items;
};

// Null when the bytes are no standard template or end early.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes);

// The class name of a template class ordinal ("BUTTON" for 0x80, ...); null for other values.
LPCWSTR TemplateClassName(WORD ordinal);

}  // namespace ce::dialogs
