// A scroll bar's numbers and geometry, apart from any window: range, page and position, where the
// thumb sits along a bar of a given length, and which part a point falls on.
#pragma once

#include "windows.h"

namespace ce::controls {

struct ScrollModel {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
  int track = 0;

  // The highest position the page allows.
  int MaxPos() const;
  bool Scrollable() const { return MaxPos() > min; }
  // Applies the fields the mask names and keeps the position inside the range.
  void Apply(const SCROLLINFO& info);
  void Fill(SCROLLINFO& info) const;
  int Clamp(int value) const;
};

enum class ScrollPart { kNone, kLineUp, kPageUp, kThumb, kPageDown, kLineDown };

// Lengths along the bar; `thickness` is the bar's width across.
class ScrollLayout {
 public:
  ScrollLayout(const ScrollModel& model, int length, int thickness);

  int arrow() const { return arrow_; }
  int thumb_start() const { return thumb_start_; }
  int thumb_length() const { return thumb_length_; }
  bool has_thumb() const { return thumb_length_ > 0; }
  ScrollPart HitTest(int along) const;
  // The position that puts the thumb's start at `start`.
  int PosForThumbStart(int start) const;

 private:
  int ThumbStartFor(int pos) const;
  ScrollModel model_;
  int length_;
  int arrow_;
  int thumb_length_ = 0;
  int thumb_start_ = 0;
};

}  // namespace ce::controls
