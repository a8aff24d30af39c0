/*
 * Holds scroll bar arithmetic that needs no window. The model takes in caller settings and keeps
 * both the position and the tracked position between the minimum and the highest position the page
 * allows. A layout copies the model, cuts the bar into two arrows and a track, and sizes the
 * thumb. It then converts between positions and pixels, so a changed model needs a new layout.
 */
#include "controls/scrollbar/scroll_model.h"

#include <algorithm>

namespace ce::controls {

// With range 0..99 and page 10 the result is 90, where the last page is in full view; page 0 gives
// the maximum itself. The floor at the minimum keeps the bounds passed to std::clamp in order.
int ScrollModel::MaxPos() const {
  const long long top = page ? static_cast<long long>(max) - static_cast<long long>(page) + 1 : max;
  return static_cast<int>(std::max<long long>(top, min));
}

int ScrollModel::Clamp(int value) const { return std::clamp(value, min, MaxPos()); }

void ScrollModel::Apply(const SCROLLINFO& info) {
  if (info.fMask & SIF_RANGE) {
    min = info.nMin;
    max = std::max(info.nMin, info.nMax);
  }
  // The page is capped against the range just stored: page 200 on 0..99 becomes 100, which leaves
  // nothing to scroll.
  if (info.fMask & SIF_PAGE) {
    const long long span = static_cast<long long>(max) - min + 1;
    page = static_cast<UINT>(std::min<long long>(info.nPage, span));
  }
  if (info.fMask & SIF_POS) pos = info.nPos;
  // Clamped even when the mask names no position, because a new range or page can move the limits.
  pos = Clamp(pos);
  track = Clamp(track);
}

void ScrollModel::Fill(SCROLLINFO& info) const {
  if (info.fMask & SIF_RANGE) {
    info.nMin = min;
    info.nMax = max;
  }
  if (info.fMask & SIF_PAGE) info.nPage = page;
  if (info.fMask & SIF_POS) info.nPos = pos;
  if (info.fMask & SIF_TRACKPOS) info.nTrackPos = track;
}

ScrollLayout::ScrollLayout(const ScrollModel& model, int length, int thickness)
    : model_(model), length_(std::max(length, 0)), arrow_(std::min(thickness, length_ / 2)) {
  // The arrows shrink to half of a short bar, so length 20 with thickness 13 gives two arrows of
  // 10 and no track.
  const int track = length_ - 2 * arrow_;
  if (!model.Scrollable() || track <= 0) return;
  const long long span = static_cast<long long>(model.max) - model.min + 1;
  const int proportional = model.page ? static_cast<int>(track * static_cast<long long>(model.page) / span) : thickness;
  // Length 126, thickness 13, range 0..99 and page 25 give a track of 100 and a thumb of 25. The
  // lower bound is capped by the track so that it can't exceed the upper one.
  thumb_length_ = std::clamp(proportional, std::min(thickness, track), track);
  if (thumb_length_ >= track) {
    thumb_length_ = 0;  // no room to move: the bar shows no thumb
    return;
  }
  thumb_start_ = ThumbStartFor(model.pos);
}

int ScrollLayout::ThumbStartFor(int pos) const {
  const int free = length_ - 2 * arrow_ - thumb_length_;
  const long long steps = static_cast<long long>(model_.MaxPos()) - model_.min;
  if (steps <= 0) return arrow_;
  return arrow_ + static_cast<int>((static_cast<long long>(pos) - model_.min) * free / steps);
}

int ScrollLayout::PosForThumbStart(int start) const {
  const int free = length_ - 2 * arrow_ - thumb_length_;
  if (free <= 0) return model_.min;
  const long long steps = static_cast<long long>(model_.MaxPos()) - model_.min;
  const long long offset = std::clamp(start - arrow_, 0, free);
  // Adding half of the free length rounds to the nearest position: offset 20 of 75 over 10 steps
  // gives (200 + 37) / 75 = 3.
  return model_.Clamp(model_.min + static_cast<int>((offset * steps + free / 2) / free));
}

// Each part includes its first pixel and excludes its end, and between the arrows a bar without a
// thumb hits nothing.
ScrollPart ScrollLayout::HitTest(int along) const {
  if (along < 0 || along >= length_) return ScrollPart::kNone;
  if (along < arrow_) return ScrollPart::kLineUp;
  if (along >= length_ - arrow_) return ScrollPart::kLineDown;
  if (!has_thumb()) return ScrollPart::kNone;
  if (along < thumb_start_) return ScrollPart::kPageUp;
  if (along < thumb_start_ + thumb_length_) return ScrollPart::kThumb;
  return ScrollPart::kPageDown;
}

}  // namespace ce::controls
