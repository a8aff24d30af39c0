// One line of text with a font: measured from advance widths, drawn glyph by glyph into a DC's
// target through its clip, with the font's underline and strike-out.
#pragma once

#include <string_view>

#include "gdi/device_context.h"
#include "gdi/text/sized_face.h"

namespace ce::gdi {

// The font a DC draws with; null when it has none that works.
Font* DcFont(DeviceContext& dc);

int MeasureRun(SizedFace& face, std::u16string_view text);

// Draws text with its cell's top-left at target (x, y), in the DC's text colour, each character
// advancing by dx[i] when given. An underline of `underline_from`..`underline_to` (character
// indices) is drawn in addition to the font's own; returns the run's width.
int DrawRun(DeviceContext& dc, const Font& font, std::u16string_view text, int x, int y, const int* dx = nullptr,
            int underline_from = -1, int underline_to = -1);

}  // namespace ce::gdi
