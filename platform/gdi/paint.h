// Filling target rectangles of a DC through its clip: with a colour, a brush, or by inverting.
#pragma once

#include "gdi/device_context.h"

namespace ce::gdi {

void FillSolid(DeviceContext& dc, const RECT& target_rect, COLORREF colour);
// Solid or pattern (tiled from the DC's brush origin); a null brush paints nothing.
void FillBrush(DeviceContext& dc, const RECT& target_rect, const Brush& brush);
void InvertRect(DeviceContext& dc, const RECT& target_rect);

// A brush handle, or a system colour index + 1 (as FillRect accepts).
std::shared_ptr<Brush> ResolveBrush(HBRUSH brush);

}  // namespace ce::gdi
