// How DrawText lays out text: "&" prefixes, line breaks, word wrapping, tab stops and the end
// ellipsis, as plain functions of the text, the format flags and the advance widths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ce/gdi.h"
#include "gdi/text/sized_face.h"

namespace ce::gdi {

struct TextLine {
  std::u16string text;
  int width = 0;
  int underline = -1;  // index in text of the character an "&" marked, or -1
};

struct LayoutRules {
  UINT format = 0;
  int max_width = 0;  // the rectangle's width, for wrapping and the ellipsis
  int tab_width = 0;  // distance between tab stops with DT_EXPANDTABS
};

std::vector<TextLine> LayoutText(SizedFace& face, std::u16string_view text, const LayoutRules& rules);

// Width of a line with tab stops every tab_width pixels (tabs measure as glyphs when tab_width is 0).
int MeasureLine(SizedFace& face, std::u16string_view text, int tab_width);

}  // namespace ce::gdi
