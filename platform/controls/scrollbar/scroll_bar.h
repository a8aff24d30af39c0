// The scroll bar control (class "ScrollBar"), which also serves as a window's own bar: a window
// bar is a child the scroll calls make in the strip the window system leaves beside the client
// area; it tells the window, not a parent, with WM_VSCROLL / WM_HSCROLL and no control handle.
#pragma once

#include "controls/scrollbar/scroll_model.h"
#include "windows.h"

namespace ce::controls {

class ScrollBar {
 public:
  ScrollBar(HWND hwnd, const CREATESTRUCT& create);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

  // lpCreateParams that makes a window's own bar.
  static const int kWindowBarTag;

 private:
  void OnPaint();
  void OnPenDown(POINT point);
  void OnPenMove(POINT point);
  void OnPenUp();
  void OnRepeat();
  void OnKey(WPARAM key, bool down);
  int SetInfo(const SCROLLINFO& info, bool redraw);
  void Send(WORD code, int pos = 0);
  ScrollLayout Layout() const;
  int Along(POINT point) const { return vertical_ ? point.y : point.x; }
  void EndTracking(bool notify);

  HWND hwnd_;
  bool vertical_;
  bool window_bar_;
  ScrollModel model_;
  UINT disabled_arrows_ = ESB_ENABLE_BOTH;
  ScrollPart pressed_ = ScrollPart::kNone;
  bool dragging_ = false;
  int drag_offset_ = 0;
  int last_along_ = 0;
};

}  // namespace ce::controls
