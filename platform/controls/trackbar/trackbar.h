// The trackbar control (TRACKBAR_CLASS): a thumb slid along a channel by pen or keys over a
// range; it moves its own position and tells its parent with WM_HSCROLL (WM_VSCROLL when
// vertical) and the TB_ codes.
#pragma once

#include "windows.h"
#include "commctrl.h"

namespace ce::controls {

// Where things sit along the control: plain arithmetic of its size and range.
struct TrackGeometry {
  int length = 0;     // along the channel
  int thickness = 0;  // across
  int min = 0;
  int max = 100;

  int ThumbLength() const;
  int ChannelStart() const { return ThumbLength() / 2; }
  int ChannelEnd() const { return length - ThumbLength() / 2 - 1; }
  int CentreOf(int pos) const;
  int PosAt(int along) const;
};

class Trackbar {
 public:
  Trackbar(HWND hwnd, const CREATESTRUCT& create);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);

 private:
  TrackGeometry Geometry() const;
  RECT ThumbRect() const;
  RECT ChannelRect() const;
  void SetPos(int pos, bool redraw);
  void SetRange(int min, int max, bool redraw);
  void Send(WORD code);
  void Step(WORD code);
  void OnPaint();
  void OnPenDown(POINT point);
  void OnPenMove(POINT point);
  void OnPenUp();
  void OnKey(WPARAM key, bool down);
  int Along(POINT point) const { return vertical_ ? point.y : point.x; }

  HWND hwnd_;
  DWORD style_;
  bool vertical_;
  int min_ = 0;
  int max_ = 100;
  int pos_ = 0;
  int line_ = 1;
  int page_ = 20;
  int tic_freq_ = 1;
  bool dragging_ = false;
  bool paging_ = false;
  int drag_offset_ = 0;
};

}  // namespace ce::controls
