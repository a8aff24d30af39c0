// The page's own reactions to strokes and the d-pad are the items' and the page menus' work;
// here the page only keeps the stroke state that switching and painting rely on.
#include "engine/pages/page.h"

bool Page::OnStylusDown(int, int) { return false; }

void Page::OnStylusMove(int, int) {}

void Page::OnStylusUp(int, int) {}

void Page::OnGestureEnd(int, int) { draggedItem = nullptr; }

void Page::OnPress(int, int) {}

void Page::OnDpad(int) {}
