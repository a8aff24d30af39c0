// The dock effects: a dock's look sliding in from or out to an edge, or fading in or out over the
// page, each frame drawn over one capture of the screen. The dock unloads itself before a hide
// and reloads before a show, invalidates its rectangle afterwards and keeps the display existing.
//
// rect is the dock's rectangle in the main window's client coordinates; look is its picture.
#pragma once

#include <functional>

#include <windows.h>

#include "foundation/images/alpha_image.h"
#include "foundation/surfaces/surface.h"

// Paints what the current page shows within the surface's rectangle, without the dock: the
// wallpaper, then the page. The page manager hands it in; until then a hide shows the screen as
// it was captured.
void SetDockBackdropPainter(std::function<void(Surface&)> painter);

// code: the slide direction (kDockSlideRight, ...); docked: the dock moves across the main window
// (else it wipes within its own rectangle); steps: about the number of frames.
void SlideDockIn(RECT rect, AlphaImage* look, int code, bool docked, int steps);
void SlideDockOut(RECT rect, AlphaImage* look, int code, bool docked, int steps);

// steps: what each frame adds to the blend level (255 / steps frames).
void FadeDockIn(RECT rect, AlphaImage* look, int steps);
void FadeDockOut(RECT rect, int steps);
