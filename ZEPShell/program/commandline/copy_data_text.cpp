/*
 * Copies whole UTF-16 units with memcpy, so the source needs no alignment, then cuts the copy at
 * its first zero unit.
 */
#include "program/commandline/copy_data_text.h"

#include <cstring>

std::u16string ReadCopyDataText(const COPYDATASTRUCT* record) {
  if (!record || !record->lpData || record->cbData < sizeof(char16_t)) return {};
  const std::size_t units = record->cbData / sizeof(char16_t);
  std::u16string text(units, u'\0');
  std::memcpy(text.data(), record->lpData, units * sizeof(char16_t));
  if (const std::size_t end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
  return text;
}
