// The three pictures a row of the theme list is drawn from, made once per list width: plain,
// marked (the portrait or landscape theme) and selected.
#pragma once

#include <windows.h>

#include "foundation/images/dib_image.h"

namespace zepskins {

inline constexpr COLORREF kMarkedRowColor = RGB(125, 174, 255);

class RowPictures {
 public:
  void Build(int width, int height);
  const DibImage& plain() const { return plain_; }
  const DibImage& marked() const { return marked_; }
  const DibImage& selected() const { return selected_; }

 private:
  DibImage plain_;
  DibImage marked_;
  DibImage selected_;
};

// The light and dark colours of the selection bar made from the highlight colour.
COLORREF HighlightLight(COLORREF highlight);
COLORREF HighlightDark(COLORREF highlight);

}  // namespace zepskins
