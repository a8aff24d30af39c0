// Builds a standard dialog template in memory, laid out as a resource compiler writes it (for
// dialogs the platform makes itself, such as the message box).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ce/dialog.h"

namespace ce::dialogs {

class TemplateWriter {
 public:
  // A dialog in the "Dialog" class with a title and, with DS_SETFONT in style, that font.
  TemplateWriter(DWORD style, RECT units, std::u16string_view title, WORD point_size = 8,
                 std::u16string_view face = u"Tahoma");

  // A control of a template class ordinal (0x80 button, 0x81 edit, 0x82 static, ...).
  void AddItem(WORD class_ordinal, DWORD style, RECT units, WORD id, std::u16string_view text);

  LPCDLGTEMPLATE get() const { return reinterpret_cast<LPCDLGTEMPLATE>(words_.data()); }
  std::size_t size_in_bytes() const { return words_.size() * 2; }

 private:
  void Dword(DWORD value);
  void Text(std::u16string_view text);
  void Align();

  // Words keep the template 2-byte aligned; items are aligned to 4 bytes within it.
  std::vector<std::uint16_t> words_;
  std::size_t count_at_ = 0;
};

}  // namespace ce::dialogs
