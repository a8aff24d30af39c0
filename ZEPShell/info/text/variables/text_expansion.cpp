#include "info/text/variables/text_expansion.h"

#include <vector>

#include "info/text/variables/text_variable_table.h"

namespace {

constexpr std::u16string_view kLineBreakEscape = u"\\n";

// The text being expanded, and which of its characters came from inserted values.
struct Expansion {
  std::u16string text;
  std::vector<bool> inserted;

  // The first occurrence of `key` made of typed characters only.
  std::size_t FindTyped(std::u16string_view key) const {
    std::size_t from = 0;
    for (;;) {
      const std::size_t at = text.find(key, from);
      if (at == std::u16string::npos) return at;
      bool typed = true;
      for (std::size_t i = at; i < at + key.size() && typed; ++i) typed = !inserted[i];
      if (typed) return at;
      from = at + 1;
    }
  }

  void Replace(std::size_t at, std::size_t end, const std::u16string& value) {
    text.replace(at, end - at, value);
    const auto first = inserted.begin() + static_cast<std::ptrdiff_t>(at);
    inserted.erase(first, inserted.begin() + static_cast<std::ptrdiff_t>(end));
    inserted.insert(inserted.begin() + static_cast<std::ptrdiff_t>(at), value.size(), true);
  }
};

// One pass over the table; false when no key was found.
bool ExpandOnePass(Expansion& expansion, const VariableValueOf& valueOf) {
  bool found = false;
  for (int row = 0; TextVariableTable[row].token; ++row) {
    const std::u16string_view key = VariableKey(row);
    const std::size_t at = expansion.FindTyped(key);
    if (at == std::u16string::npos) continue;
    found = true;
    std::size_t end = at + key.size();
    std::u16string_view parameter;
    if (VariableTakesParameter(row)) {
      // The parameter runs to the next "%", which closes it; without one, to the end of the text.
      const std::size_t close = expansion.text.find(u'%', end - 1);
      const std::size_t stop = close == std::u16string::npos ? expansion.text.size() : close;
      parameter = std::u16string_view(expansion.text).substr(end, stop - end);
      end = close == std::u16string::npos ? stop : close + 1;
    }
    const std::u16string value = valueOf(row, parameter);
    expansion.Replace(at, end, value);
  }
  return found;
}

}  // namespace

void ReplaceLineBreakEscapes(std::u16string& text) {
  for (std::size_t at = text.find(kLineBreakEscape); at != std::u16string::npos; at = text.find(kLineBreakEscape))
    text.replace(at, kLineBreakEscape.size(), u"\n");
}

std::u16string ExpandTextVariables(std::u16string_view text, const VariableValueOf& valueOf) {
  Expansion expansion{std::u16string(text), {}};
  ReplaceLineBreakEscapes(expansion.text);
  expansion.inserted.assign(expansion.text.size(), false);
  // Each pass that finds a key turns typed characters into inserted ones, so the passes end.
  while (ExpandOnePass(expansion, valueOf)) {
  }
  return expansion.text;
}
