// Narrows a DC's clip to a logical rectangle for the length of one text call.
#pragma once

#include <optional>

#include "gdi/device_context.h"

namespace ce::gdi {

class ScopedTextClip {
 public:
  ScopedTextClip(DeviceContext& dc, const RECT& logical) : dc_(dc), saved_(dc.state.clip) {
    const RECT device{logical.left + dc.state.viewport.x, logical.top + dc.state.viewport.y,
                      logical.right + dc.state.viewport.x, logical.bottom + dc.state.viewport.y};
    PixelRegion clip(dc.Clip());
    clip.Translate(-dc.origin().x, -dc.origin().y);
    clip.Intersect(device);
    dc.state.clip = clip;
    dc.ClipChanged();
  }
  ~ScopedTextClip() {
    dc_.state.clip = saved_;
    dc_.ClipChanged();
  }
  ScopedTextClip(const ScopedTextClip&) = delete;
  ScopedTextClip& operator=(const ScopedTextClip&) = delete;

 private:
  DeviceContext& dc_;
  std::optional<PixelRegion> saved_;
};

}  // namespace ce::gdi
