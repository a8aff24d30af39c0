/*
 * Fills the format in one pass, so a keyword inside the value is not replaced again, though line
 * break escapes in the value are converted.
 */
#include "info/text/reg_text_format.h"

#include <string>

#include "info/text/variables/text_expansion.h"

std::u16string FormatRegText(std::u16string_view format, std::u16string_view value) {
  std::u16string replaced;
  for (std::size_t i = 0; i < format.size();) {
    if (format.substr(i).starts_with(kRegTextDataKeyword)) {
      replaced += value;
      i += kRegTextDataKeyword.size();
    } else {
      replaced += format[i++];
    }
  }
  ReplaceLineBreakEscapes(replaced);
  return replaced;
}
