#include "info/text/variables/find_count_in_list.h"

#include <string_view>

#include <windows.h>

#include "foundation/text/decimal_text.h"

std::int32_t FindCountInList(std::u16string name, std::u16string text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    start = end + 1;
    const std::size_t open = line.rfind(u'(');
    if (open == std::u16string_view::npos) continue;
    // The character before "(" (a blank) belongs to neither; a line that starts with "(" names no one.
    const std::u16string account(open == 0 ? std::u16string_view() : line.substr(0, open - 1));
    const std::int32_t count = ParseDecimal(line.substr(open + 1));
    if (count != 0 && _wcsicmp(account.c_str(), name.c_str()) == 0) return count;
  }
  return 0;
}
