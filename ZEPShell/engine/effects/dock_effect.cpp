/*
 * Turns effect and speed words, matched without regard to case, into an effect id, a step count
 * and a slide direction. A null word matches nothing and so takes the fallback of each lookup.
 */
#include "engine/effects/dock_effect.h"

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

namespace {

bool SameWord(const char16_t* a, const char16_t* b) { return a && b && _wcsicmp(a, b) == 0; }

}  // namespace

DockEffect DockEffectFromWord(const char16_t* word) {
  for (const DockEffectName& name : kDockEffectNames) {
    if (SameWord(word, name.word)) return name.id;
  }
  return DockEffect::None;
}

int DockStepsFromWord(const char16_t* word, int dpiX) {
  if (SameWord(word, u"medium")) return foundation::ScalePixels(10, dpiX);
  if (SameWord(word, u"fast")) return foundation::ScalePixels(5, dpiX);
  // Any other word, null included, gets the highest count: 30 before scaling, against 10 and 5.
  return foundation::ScalePixels(30, dpiX);
}

std::optional<DockSlide> DockSlideFor(DockEffect effect, DockedEdge edge, bool show) {
  switch (effect) {
    case DockEffect::SlideLeft:
      return DockSlide{kDockSlideLeft, true};
    case DockEffect::SlideRight:
      return DockSlide{kDockSlideRight, true};
    case DockEffect::SlideUp:
      return DockSlide{kDockSlideUp, true};
    case DockEffect::SlideDown:
      return DockSlide{kDockSlideDown, true};
    // A show moves away from the docked edge and a hide towards it: a dock on the left slides
    // right to show, left to hide. The four cases above ignore both edge and show.
    case DockEffect::SlideToDockedEdge:
      switch (edge) {
        case DockedEdge::Left:
          return DockSlide{show ? kDockSlideRight : kDockSlideLeft, true};
        case DockedEdge::Right:
          return DockSlide{show ? kDockSlideLeft : kDockSlideRight, true};
        case DockedEdge::Top:
          return DockSlide{show ? kDockSlideDown : kDockSlideUp, true};
        case DockedEdge::Bottom:
          return DockSlide{show ? kDockSlideUp : kDockSlideDown, true};
        case DockedEdge::None:
          // With no edge to come from, the dock wipes within its own rectangle.
          return DockSlide{show ? kDockSlideDown : kDockSlideUp, false};
      }
      return std::nullopt;
    case DockEffect::None:
    case DockEffect::Fade:
      return std::nullopt;
  }
  return std::nullopt;
}
