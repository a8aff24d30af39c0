/*
 * Maps a position to a place along the channel and back, and turns pen and key input into position
 * changes that the parent hears of. Window messages enter through OnMessage; drawing and hit
 * testing both work from geometry computed afresh from the client area, so they agree after a
 * resize. Every change of position is held within the range. Only input reports to the parent, as
 * WM_HSCROLL or WM_VSCROLL, while the TBM_ messages change things silently. A pen press starts
 * either a drag or a page step, and lifting the pen or losing the capture ends it.
 */
#include "controls/trackbar/trackbar.h"

#include <algorithm>
#include <utility>

#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::controls {

// Half the thickness, but at least 4 and at most half the length: 40 thick and 260 long gives 20.
// The inner max keeps the upper limit from falling below 4, which std::clamp does not allow.
int TrackGeometry::ThumbLength() const { return std::clamp(thickness / 2, 4, std::max(4, length / 2)); }

// Scales the position to the channel and rounds to the nearest pixel by adding half the range
// first: position 2 of 0..3 over 100 pixels is (200 + 1) / 3 = 67. The products are 64 bits wide
// so that large ranges don't overflow. An empty range or channel gives the start and avoids a
// division by zero.
int TrackGeometry::CentreOf(int pos) const {
  const int span = ChannelEnd() - ChannelStart();
  if (max <= min || span <= 0) return ChannelStart();
  const long long range = static_cast<long long>(max) - min;
  return ChannelStart() + static_cast<int>(((static_cast<long long>(std::clamp(pos, min, max)) - min) * span + range / 2) / range);
}

// The reverse of CentreOf, with the same rounding: 51 pixels into a span of 200 over 0..100 is
// (5100 + 100) / 200 = 26. Points beyond the channel count as its ends, so a drag may leave the
// window.
int TrackGeometry::PosAt(int along) const {
  const int span = ChannelEnd() - ChannelStart();
  if (max <= min || span <= 0) return min;
  const long long offset = std::clamp(along - ChannelStart(), 0, span);
  return min + static_cast<int>((offset * (static_cast<long long>(max) - min) + span / 2) / span);
}

Trackbar::Trackbar(HWND hwnd, const CREATESTRUCT& create)
    : hwnd_(hwnd), style_(static_cast<DWORD>(create.style)), vertical_((create.style & TBS_VERT) != 0) {}

// Length and thickness swap places for a vertical bar, so the rest of the arithmetic needs no
// direction.
TrackGeometry Trackbar::Geometry() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  return vertical_ ? TrackGeometry{client.bottom, client.right, min_, max_}
                   : TrackGeometry{client.right, client.bottom, min_, max_};
}

// The far edge is the start plus the full length, not centre plus half, so an odd length keeps its
// last pixel: 15 runs from centre - 7 to centre + 8.
RECT Trackbar::ThumbRect() const {
  const TrackGeometry g = Geometry();
  const int centre = g.CentreOf(pos_);
  const int half = g.ThumbLength() / 2;
  const int inset = g.thickness / 6;
  return vertical_ ? RECT{inset, centre - half, g.thickness - inset, centre - half + g.ThumbLength()}
                   : RECT{centre - half, inset, centre - half + g.ThumbLength(), g.thickness - inset};
}

// The right and bottom edges of a RECT are not filled, hence the 1 added to take in the channel's
// last pixel. At least one pixel on either side of the middle keeps the line visible.
RECT Trackbar::ChannelRect() const {
  const TrackGeometry g = Geometry();
  const int middle = g.thickness / 2;
  const int half = std::max(1, Scale(2) / 2);
  return vertical_ ? RECT{middle - half, g.ChannelStart(), middle + half, g.ChannelEnd() + 1}
                   : RECT{g.ChannelStart(), middle - half, g.ChannelEnd() + 1, middle + half};
}

// Tells the parent nothing; callers that act on input send their own code. With redraw false the
// old thumb stays on the screen until something else repaints it.
void Trackbar::SetPos(int pos, bool redraw) {
  const int clamped = std::clamp(pos, min_, std::max(min_, max_));
  if (clamped == pos_) return;
  pos_ = clamped;
  if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
}

// A maximum below the minimum is raised to it, so 50..10 becomes 50..50. Together with the
// position clamped after it, this keeps min_ <= pos_ <= max_, which SetPos and the geometry rely
// on.
void Trackbar::SetRange(int min, int max, bool redraw) {
  min_ = min;
  max_ = std::max(min, max);
  pos_ = std::clamp(pos_, min_, max_);
  if (redraw) InvalidateRect(hwnd_, nullptr, TRUE);
}

// Only the two thumb codes carry the position, cut to 16 bits; for the others a parent has to ask
// with TBM_GETPOS.
void Trackbar::Send(WORD code) {
  HWND parent = GetParent(hwnd_);
  if (!parent) return;
  const bool with_pos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  SendMessage(parent, vertical_ ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, with_pos ? static_cast<WORD>(pos_) : 0),
              reinterpret_cast<LPARAM>(hwnd_));
}

// Moves first and sends afterwards, so a parent that asks for the position while handling the code
// gets the new one. The code goes out even if the position was already at the end.
void Trackbar::Step(WORD code) {
  switch (code) {
    case TB_LINEUP: SetPos(pos_ - line_, true); break;
    case TB_LINEDOWN: SetPos(pos_ + line_, true); break;
    case TB_PAGEUP: SetPos(pos_ - page_, true); break;
    case TB_PAGEDOWN: SetPos(pos_ + page_, true); break;
    case TB_TOP: SetPos(min_, true); break;
    case TB_BOTTOM: SetPos(max_, true); break;
    default: break;
  }
  Send(code);
}

void Trackbar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
  FillSolid(dc, ChannelRect(), GetSysColor(COLOR_BTNSHADOW));
  if ((style_ & TBS_AUTOTICKS) && !(style_ & TBS_NOTICKS) && tic_freq_ > 0 && max_ > min_) {
    const TrackGeometry g = Geometry();
    const int from = g.thickness - g.thickness / 6;
    // Counts in 64 bits, because adding the step to a value near the largest int would overflow
    // before the loop could end.
    for (long long value = min_; value <= max_; value += tic_freq_) {
      const int at = g.CentreOf(static_cast<int>(value));
      const RECT tick = vertical_ ? RECT{from, at, std::min(from + Scale(3), g.thickness), at + 1}
                                  : RECT{at, from, at + 1, std::min(from + Scale(3), g.thickness)};
      FillSolid(dc, tick, GetSysColor(COLOR_BTNSHADOW));
    }
  }
  // Drawn last so that the thumb covers the channel beneath it.
  if (!(style_ & TBS_NOTHUMB)) {
    const RECT thumb = ThumbRect();
    FillSolid(dc, thumb, GetSysColor(IsWindowEnabled(hwnd_) ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT));
    DrawFrame(dc, thumb, GetSysColor(COLOR_WINDOWFRAME));
  }
  EndPaint(hwnd_, &ps);
}

void Trackbar::OnPenDown(POINT point) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  // With the capture, moves and the lifting of the pen still arrive when it has left the window.
  SetCapture(hwnd_);
  const RECT thumb = ThumbRect();
  const int along = Along(point);
  const int thumb_start = vertical_ ? thumb.top : thumb.left;
  const int thumb_end = vertical_ ? thumb.bottom : thumb.right;
  if (along >= thumb_start && along < thumb_end) {
    dragging_ = true;
    // Remembers how far from the centre the thumb was caught. Pressed 6 pixels right of it, every
    // move takes off those 6, so the thumb does not jump under the pen.
    drag_offset_ = along - Geometry().CentreOf(pos_);
    return;
  }
  // Marks the press before the parent is told, so that the lift, or a loss of capture meanwhile,
  // still sends TB_ENDTRACK.
  paging_ = true;
  Step(along < thumb_start ? TB_PAGEUP : TB_PAGEDOWN);
}

void Trackbar::OnPenMove(POINT point) {
  if (!dragging_) return;
  const int pos = Geometry().PosAt(Along(point) - drag_offset_);
  // Small moves that stay on the same position are dropped, so the parent gets one track code per
  // change.
  if (pos == pos_) return;
  SetPos(pos, true);
  Send(TB_THUMBTRACK);
}

void Trackbar::OnPenUp() {
  if (!dragging_ && !paging_) return;
  const bool was_dragging = dragging_;
  // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
  // with a flag still set that would come back here and report the end twice.
  dragging_ = false;
  paging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (was_dragging) Send(TB_THUMBPOSITION);
  Send(TB_ENDTRACK);
}

void Trackbar::OnKey(WPARAM key, bool down) {
  WORD code = 0;
  switch (key) {
    case VK_LEFT: case VK_UP: code = TB_LINEUP; break;
    case VK_RIGHT: case VK_DOWN: code = TB_LINEDOWN; break;
    case VK_PRIOR: code = TB_PAGEUP; break;
    case VK_NEXT: code = TB_PAGEDOWN; break;
    case VK_HOME: code = TB_TOP; break;
    case VK_END: code = TB_BOTTOM; break;
    default: return;
  }
  // A key held down repeats WM_KEYDOWN and so steps again each time; the end is reported once, on
  // release.
  if (down) Step(code);
  else Send(TB_ENDTRACK);
}

LRESULT Trackbar::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Read as signed values, since a captured pen left of or above the window gives negative
  // coordinates. Only the pen messages use it.
  const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    // Claims the background is done, as OnPaint fills the whole client area itself; erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second of two quick taps arrives as a double click and must page or grab like any other
    // press.
    case WM_LBUTTONDBLCLK: OnPenDown(point); return 0;
    case WM_MOUSEMOVE: OnPenMove(point); return 0;
    case WM_LBUTTONUP: OnPenUp(); return 0;
    case WM_CAPTURECHANGED:
      // Another window took the capture, so no lift will arrive; the drag or page step ends as if
      // the pen had been raised.
      if (reinterpret_cast<HWND>(lp) != hwnd_ && (dragging_ || paging_)) OnPenUp();
      return 0;
    case WM_KEYDOWN: OnKey(wp, true); return 0;
    case WM_KEYUP: OnKey(wp, false); return 0;
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SIZE:
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, TRUE); return 0;
    case TBM_GETPOS: return pos_;
    case TBM_SETPOS: SetPos(static_cast<int>(lp), wp != 0); return 0;
    case TBM_GETRANGEMIN: return min_;
    case TBM_GETRANGEMAX: return max_;
    case TBM_SETRANGE:
      // Both ends are packed as signed 16 bit halves, so -10..10 works; wider ranges need the two
      // separate messages below.
      SetRange(static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lp))), static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lp))), wp != 0);
      return 0;
    case TBM_SETRANGEMIN: SetRange(static_cast<int>(lp), max_, wp != 0); return 0;
    case TBM_SETRANGEMAX: SetRange(min_, static_cast<int>(lp), wp != 0); return 0;
    case TBM_SETTICFREQ:
      // At least 1, or the loop that draws the ticks would never advance.
      tic_freq_ = std::max(1, static_cast<int>(wp));
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    // The answer is the size that was in force before.
    case TBM_SETPAGESIZE: return std::exchange(page_, static_cast<int>(lp));
    case TBM_GETPAGESIZE: return page_;
    case TBM_SETLINESIZE: return std::exchange(line_, static_cast<int>(lp));
    case TBM_GETLINESIZE: return line_;
    case TBM_GETTHUMBRECT:
      if (auto* rect = reinterpret_cast<RECT*>(lp)) *rect = ThumbRect();
      return 0;
    case TBM_GETCHANNELRECT:
      if (auto* rect = reinterpret_cast<RECT*>(lp)) *rect = ChannelRect();
      return 0;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

namespace {
// The class is registered by the initialiser, as the program's static objects are set up; the
// value itself is never read.
[[maybe_unused]] const bool kRegistered = AddControlClass<Trackbar>(TRACKBAR_CLASS);
}  // namespace

}  // namespace ce::controls
