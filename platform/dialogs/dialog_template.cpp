/*
 * Reads a classic dialog template into a header and a list of items, or returns nothing when the
 * data runs short or is of the extended kind. One reader takes the fields in stored order, and its
 * ok() is checked after the header and after each item, so a partial item is not kept.
 * TemplateClassName separately turns a class ordinal into a class name.
 */
#include "dialogs/dialog_template.h"

#include <array>

namespace ce::dialogs {
namespace {

constexpr std::uint16_t kExtendedSignature = 0xFFFF;  // DLGTEMPLATEEX starts with version 1, 0xFFFF

constexpr std::array<const char16_t*, 6> kClassNames = {u"BUTTON", u"EDIT", u"STATIC", u"LISTBOX", u"SCROLLBAR",
                                                        u"COMBOBOX"};

RECT ReadRect(resources::ByteReader& reader) {
  const LONG x = reader.S16();
  const LONG y = reader.S16();
  const LONG cx = reader.S16();
  const LONG cy = reader.S16();
  return {x, y, x + cx, y + cy};
}

}  // namespace

LPCWSTR TemplateClassName(WORD ordinal) {
  // Ordinals run from 0x80 to 0x85 in the table's order, so 0x82 gives STATIC.
  if (ordinal < 0x80 || ordinal >= 0x80 + kClassNames.size()) return nullptr;
  return kClassNames[ordinal - 0x80];
}

std::optional<DialogTemplate> ParseDialogTemplate(std::span<const std::uint8_t> bytes) {
  resources::ByteReader reader(bytes);
  DialogTemplate dialog;
  {
    // A copy does the peeking, so the real reader still starts at the style.
    resources::ByteReader peek = reader;
    peek.U16();
    if (peek.U16() == kExtendedSignature) return std::nullopt;
  }
  dialog.style = reader.U32();
  dialog.ex_style = reader.U32();
  const WORD count = reader.U16();
  dialog.units = ReadRect(reader);
  dialog.menu = resources::ReadResourceId(reader);
  dialog.cls = resources::ReadResourceId(reader);
  dialog.title = reader.String();
  if (dialog.style & DS_SETFONT) {
    dialog.point_size = reader.U16();
    dialog.face = reader.String();
  }
  if (!reader.ok()) return std::nullopt;
  // The count is only the template's claim, so the bytes left cap it: a large count in a short
  // template cannot reserve more items than the data could hold.
  dialog.items.reserve(std::min<std::size_t>(count, reader.remaining() / sizeof(DLGITEMTEMPLATE)));
  for (WORD i = 0; i < count; ++i) {
    reader.AlignTo(4);
    DialogItem item;
    item.style = reader.U32();
    item.ex_style = reader.U32();
    item.units = ReadRect(reader);
    item.id = reader.U16();
    item.cls = resources::ReadResourceId(reader);
    item.title = resources::ReadResourceId(reader);
    const WORD extra = reader.U16();
    item.creation_data = reader.Take(extra);
    if (!reader.ok()) return std::nullopt;
    dialog.items.push_back(std::move(item));
  }
  return dialog;
}

}  // namespace ce::dialogs
