/*
 * Runs a scroll bar, either as a control or as one of a window's own bars: it paints itself,
 * follows the pen and keys, and reports to its parent with WM_VSCROLL or WM_HSCROLL. It does not
 * move its own position on input; the owner answers a report by setting a new one, which comes
 * back through SetInfo. A press goes from OnPenDown through OnPenMove or OnRepeat to EndTracking,
 * with pressed_ and dragging_ holding the state between messages. During a drag the thumb is drawn
 * from model_.track, otherwise from model_.pos.
 */
#include "controls/scrollbar/scroll_bar.h"

#include "controls/common/control_look.h"
#include "controls/common/control_state.h"

namespace ce::controls {
namespace {

constexpr UINT_PTR kRepeatTimer = 1;
// The longer first wait lets a short tap scroll just once; after it a held part repeats every 100
// ms.
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

WORD CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::kLineUp: return SB_LINEUP;
    case ScrollPart::kPageUp: return SB_PAGEUP;
    case ScrollPart::kPageDown: return SB_PAGEDOWN;
    case ScrollPart::kLineDown: return SB_LINEDOWN;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

// Only its address matters: passed as the create parameter, it marks a bar that belongs to a
// window, whatever the value.
const int ScrollBar::kWindowBarTag = 0;

ScrollBar::ScrollBar(HWND hwnd, const CREATESTRUCT& create)
    : hwnd_(hwnd),
      vertical_((create.style & SBS_VERT) != 0),
      window_bar_(create.lpCreateParams == &kWindowBarTag) {}

// Worked out afresh from the client area on each call, so there is no stored geometry to refresh
// after a resize. The drag position goes into a copy, leaving model_.pos to the owner.
ScrollLayout ScrollBar::Layout() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // While the thumb is dragged it follows the pen; the owner decides where the position ends up.
  ScrollModel shown = model_;
  if (dragging_) shown.pos = model_.track;
  return vertical_ ? ScrollLayout(shown, client.bottom, client.right)
                   : ScrollLayout(shown, client.right, client.bottom);
}

// The message has 16 bits for the position, so a larger one is cut: 70000 arrives as 4464. A
// window's own bar sends 0 as lParam, which is how the owner tells it from a control.
void ScrollBar::Send(WORD code, int pos) {
  HWND target = GetParent(hwnd_);
  if (!target) return;
  SendMessage(target, vertical_ ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(pos)),
              window_bar_ ? 0 : reinterpret_cast<LPARAM>(hwnd_));
}

int ScrollBar::SetInfo(const SCROLLINFO& info, bool redraw) {
  const ScrollModel before = model_;
  model_.Apply(info);
  // During a drag track is left alone, so an owner that sets the position in answer to
  // SB_THUMBTRACK does not pull the thumb from under the pen.
  if (!dragging_) model_.track = model_.pos;
  const bool changed = before.min != model_.min || before.max != model_.max ||
                       before.page != model_.page || before.pos != model_.pos;
  if (redraw && changed) InvalidateRect(hwnd_, nullptr, FALSE);
  return model_.pos;
}

void ScrollBar::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  const ScrollLayout layout = Layout();
  const bool enabled = IsWindowEnabled(hwnd_) && model_.Scrollable();
  // Covers the whole client area, which is why WM_ERASEBKGND can report the background as done.
  FillSolid(dc, client, GetSysColor(COLOR_SCROLLBAR));
  // Turns a stretch along the bar into a rectangle over its full thickness, so the code below
  // serves both directions.
  auto span = [&](int from, int to) {
    return vertical_ ? RECT{0, from, client.right, to} : RECT{from, 0, to, client.bottom};
  };
  const int length = vertical_ ? client.bottom : client.right;
  const COLORREF frame = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF live = GetSysColor(COLOR_BTNTEXT);
  const COLORREF dead = GetSysColor(COLOR_GRAYTEXT);
  const RECT first = span(0, layout.arrow());
  const RECT last = span(length - layout.arrow(), length);
  for (const RECT& box : {first, last}) {
    FillSolid(dc, box, GetSysColor(COLOR_BTNFACE));
    DrawFrame(dc, box, frame);
  }
  // An arrow is drawn live only if the bar is enabled, has something to scroll and that arrow is
  // not switched off.
  const bool first_live = enabled && !(disabled_arrows_ & ESB_DISABLE_LTUP);
  const bool last_live = enabled && !(disabled_arrows_ & ESB_DISABLE_RTDN);
  DrawArrow(dc, first, vertical_ ? Arrow::kUp : Arrow::kLeft, first_live ? live : dead);
  DrawArrow(dc, last, vertical_ ? Arrow::kDown : Arrow::kRight, last_live ? live : dead);
  if (enabled && layout.has_thumb()) {
    const RECT thumb = span(layout.thumb_start(), layout.thumb_start() + layout.thumb_length());
    FillSolid(dc, thumb, GetSysColor(COLOR_BTNFACE));
    DrawFrame(dc, thumb, frame);
  }
  EndPaint(hwnd_, &ps);
}

void ScrollBar::OnPenDown(POINT point) {
  if (!model_.Scrollable()) return;
  const ScrollLayout layout = Layout();
  last_along_ = Along(point);
  pressed_ = layout.HitTest(last_along_);
  if (pressed_ == ScrollPart::kNone) return;
  // Capture keeps the moves and the pen-up coming when the pen leaves the bar.
  SetCapture(hwnd_);
  if (pressed_ == ScrollPart::kThumb) {
    dragging_ = true;
    // Remembers where on the thumb the pen landed, so it does not jump: a thumb starting at 40
    // pressed at 46 gives 6, and a pen at 60 then asks for a start of 54.
    drag_offset_ = last_along_ - layout.thumb_start();
    model_.track = model_.pos;
    return;
  }
  // The first step goes out at once; the timer brings the later ones.
  Send(CodeOf(pressed_));
  SetTimer(hwnd_, kRepeatTimer, kFirstRepeatMs, nullptr);
}

void ScrollBar::OnPenMove(POINT point) {
  // Kept up to date even without a drag, since OnRepeat tests where the pen is now.
  last_along_ = Along(point);
  if (!dragging_) return;
  const int track = Layout().PosForThumbStart(last_along_ - drag_offset_);
  // Several pixels can map to one position; the owner hears only of a new one.
  if (track == model_.track) return;
  model_.track = track;
  InvalidateRect(hwnd_, nullptr, FALSE);
  Send(SB_THUMBTRACK, track);
}

void ScrollBar::OnRepeat() {
  if (pressed_ == ScrollPart::kNone || dragging_) return;
  // A page press stops once the thumb has come under the pen.
  if (Layout().HitTest(last_along_) == pressed_) Send(CodeOf(pressed_));
  // Setting the same timer id again replaces the first long wait with the short one. It is set
  // even when nothing was sent, so a pen that slides off an arrow and back resumes scrolling.
  SetTimer(hwnd_, kRepeatTimer, kRepeatMs, nullptr);
}

// The first test makes a second call harmless. The state is cleared before anything is sent, so an
// owner that sets the position in its handler is no longer treated as being in a drag.
void ScrollBar::EndTracking(bool notify) {
  if (pressed_ == ScrollPart::kNone) return;
  const bool was_dragging = dragging_;
  pressed_ = ScrollPart::kNone;
  dragging_ = false;
  KillTimer(hwnd_, kRepeatTimer);
  if (notify) {
    if (was_dragging) Send(SB_THUMBPOSITION, model_.track);
    Send(SB_ENDSCROLL);
  }
  // Comes after the reports, so the thumb settles where the owner put it, or goes back to the old
  // position if the owner did nothing.
  model_.track = model_.pos;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ScrollBar::OnPenUp() {
  if (pressed_ == ScrollPart::kNone) return;
  // Must come before ReleaseCapture, whose WM_CAPTURECHANGED calls EndTracking again; by then
  // pressed_ is kNone and the owner gets no second SB_ENDSCROLL.
  EndTracking(true);
  if (GetCapture() == hwnd_) ReleaseCapture();
}

// Both arrow pairs work whichever way the bar runs. Releasing one of these keys sends
// SB_ENDSCROLL; other keys send nothing.
void ScrollBar::OnKey(WPARAM key, bool down) {
  WORD code = 0;
  switch (key) {
    case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
  }
  Send(down ? code : SB_ENDSCROLL);
}

LRESULT ScrollBar::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Meaningful only for the pen messages; the others use lp in their own way.
  const POINT point{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // The second of two quick taps arrives as a double-click and has to count as a press, or fast
    // tapping would lose every other step.
    case WM_LBUTTONDBLCLK: OnPenDown(point); return 0;
    case WM_MOUSEMOVE: OnPenMove(point); return 0;
    case WM_LBUTTONUP: OnPenUp(); return 0;
    case WM_CAPTURECHANGED:
      // lp is the window gaining the capture; losing it to another ends the press as lifting the
      // pen would.
      if (reinterpret_cast<HWND>(lp) != hwnd_) EndTracking(true);
      return 0;
    case WM_TIMER:
      if (wp == kRepeatTimer) OnRepeat();
      return 0;
    case WM_KEYDOWN: OnKey(wp, true); return 0;
    case WM_KEYUP: OnKey(wp, false); return 0;
    case WM_SIZE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case WM_ENABLE: InvalidateRect(hwnd_, nullptr, FALSE); return 0;
    case SBM_SETSCROLLINFO: {
      const auto* info = reinterpret_cast<const SCROLLINFO*>(lp);
      return info ? SetInfo(*info, wp != 0) : model_.pos;
    }
    case SBM_GETSCROLLINFO: {
      auto* info = reinterpret_cast<SCROLLINFO*>(lp);
      if (!info) return FALSE;
      model_.Fill(*info);
      return TRUE;
    }
    case SBM_SETPOS: {
      // Read before SetInfo changes it, as the message returns the previous position.
      const int old = model_.pos;
      SetInfo(SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wp), 0}, lp != 0);
      return old;
    }
    case SBM_GETPOS: return model_.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = model_.pos;
      SetInfo(SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0},
              msg == SBM_SETRANGEREDRAW);
      return old;
    }
    case SBM_GETRANGE:
      // Either pointer may be null, and that end of the range is then skipped.
      if (auto* low = reinterpret_cast<int*>(wp)) *low = model_.min;
      if (auto* high = reinterpret_cast<int*>(lp)) *high = model_.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      // Replaces the earlier setting, so 0 brings both arrows back.
      disabled_arrows_ = static_cast<UINT>(wp) & ESB_DISABLE_BOTH;
      InvalidateRect(hwnd_, nullptr, FALSE);
      return TRUE;
    default: return DefWindowProc(hwnd_, msg, wp, lp);
  }
}

namespace {
// Registers the class during static initialisation; the variable exists only to make that call
// happen.
[[maybe_unused]] const bool kRegistered = AddControlClass<ScrollBar>(WC_SCROLLBAR);
}  // namespace

}  // namespace ce::controls
