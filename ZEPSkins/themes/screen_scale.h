// Lengths given at 96 DPI on the screen's own DPI, read once.
#pragma once

namespace zepskins {

// Reads the screen's horizontal and vertical DPI; later calls change nothing.
void InitScreenScale();
int ScaleX(int pixels);
int ScaleY(int pixels);

}  // namespace zepskins
