/*
 * Appends a template word by word to one vector: the constructor writes the header with a count of
 * zero, then each AddItem pads, writes one control and raises that count in place. Further items
 * can move the buffer, so the pointer from get() is taken after the last one.
 */
#include "dialogs/template_writer.h"

namespace ce::dialogs {

TemplateWriter::TemplateWriter(DWORD style, RECT units, std::u16string_view title, WORD point_size,
                               std::u16string_view face) {
  words_.reserve(256);
  Dword(style);
  Dword(0);
  count_at_ = words_.size();
  words_.push_back(0);
  // Edges become position and size: {10, 10, 150, 110} is written as 10, 10, 140, 100.
  for (LONG v : {units.left, units.top, units.right - units.left, units.bottom - units.top})
    words_.push_back(static_cast<std::uint16_t>(v));
  words_.push_back(0);  // no menu
  words_.push_back(0);  // the dialog class
  Text(title);
  if (style & DS_SETFONT) {
    words_.push_back(point_size);
    Text(face);
  }
}

void TemplateWriter::AddItem(WORD class_ordinal, DWORD style, RECT units, WORD id, std::u16string_view text) {
  Align();
  Dword(style | WS_CHILD | WS_VISIBLE);
  Dword(0);
  for (LONG v : {units.left, units.top, units.right - units.left, units.bottom - units.top})
    words_.push_back(static_cast<std::uint16_t>(v));
  words_.push_back(id);
  // 0xFFFF marks the next word as an ordinal, not text.
  words_.push_back(0xFFFF);
  words_.push_back(class_ordinal);
  Text(text);
  words_.push_back(0);  // no creation data
  ++words_[count_at_];
}

void TemplateWriter::Dword(DWORD value) {
  words_.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
  words_.push_back(static_cast<std::uint16_t>(value >> 16));
}

void TemplateWriter::Text(std::u16string_view text) {
  words_.insert(words_.end(), text.begin(), text.end());
  words_.push_back(0);
}

void TemplateWriter::Align() {
  if (words_.size() % 2) words_.push_back(0);
}

}  // namespace ce::dialogs
