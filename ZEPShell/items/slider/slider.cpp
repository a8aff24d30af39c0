/*
 * Draws a knob on a track and runs the item's script when the stylus drags the knob to the far
 * end. Layout sizes the item from its pictures and makes the cache; Draw, while idle, saves the
 * background there, and BeginCapture adds the track to it, so that each move can repaint the item
 * without the page. A capture ends through EndCapture, which puts the knob back, either on the
 * stylus-up or when OnCaptureMove reaches the end and CompleteSlide follows. Scripts run last,
 * because they may delete the slider.
 */
#include "items/slider/slider.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/items/container.h"
#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/record_limits.h"
#include "engine/serial/serializer.h"
#include "engine/shell/shell_context.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/system/display.h"

namespace {

// The press point and the grab offset of the capture in progress: one item holds the stylus at a
// time.
POINT g_pressPoint{0, 0};
// Stylus position less knob position. It also absorbs the item's place on the screen: with the
// item at 100, the knob at 4 and a press at 110 it is 106, and a move to 130 puts the knob at 24.
POINT g_grab{0, 0};

// The sliders alive, which a hold timer's callback looks for: a timer's id is its item.
std::unordered_set<const Slider*>& LiveSliders() {
  static std::unordered_set<const Slider*> live;
  return live;
}

// Adding 48, half of 96, rounds to the nearest pixel: 5 at 144 dpi is 768 / 96 = 8, at 120 dpi 648
// / 96 = 6.
int Scaled(int pixels96, int dpi) { return (pixels96 * dpi + 48) / 96; }

// A device context of the main window, released when it goes.
class WindowDC {
 public:
  WindowDC() : window_(GetMainWindow()), dc_(window_ ? GetDC(window_) : nullptr) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

}  // namespace

Slider::Slider() { LiveSliders().insert(this); }

Slider::~Slider() {
  KillHoldTimer();
  LiveSliders().erase(this);
}

// Only the coordinate along the slide is worked out; the other is passed through as it is. For a
// width of 200, a far border of 4 and a knob 40 wide, a slide to the left starts at 156.
POINT Slider::KnobStart() const {
  POINT start{knobX, knobY};
  switch (direction) {
    case kSlideLeft:
      start.x = Width() - farBorder - knobImage.Width();
      break;
    case kSlideUp:
      start.y = Height() - farBorder - knobImage.Height();
      break;
    case kSlideDown:
      start.y = nearBorder;
      break;
    default:
      start.x = nearBorder;
      break;
  }
  return start;
}

void Slider::Layout() {
  if (style == kSliderImageStyle) {
    trackImage.Free();
    knobImage.Free();
    if (!trackPath.empty()) trackImage.Load(trackPath.c_str(), 1.0, false);
    if (!knobPath.empty()) knobImage.Load(knobPath.c_str(), 1.0, false);
    const int bw = trackImage.Width();
    const int bh = trackImage.Height();
    const int kw = knobImage.Width();
    const int kh = knobImage.Height();
    // The track sets the item's thickness and the longer of the two pictures its length. The knob
    // is centred across: a track 30 wide with a knob of 20 gives 5.
    if (Vertical()) {
      rect.right = rect.left + bw;
      rect.bottom = rect.top + std::max(bh, kh);
      knobX = (bw - kw) / 2;
    } else {
      rect.right = rect.left + std::max(bw, kw);
      rect.bottom = rect.top + bh;
      knobY = (bh - kh) / 2;
    }
    // This must follow the new rectangle, as KnobStart measures from its width and height.
    const POINT start = KnobStart();
    knobX = start.x;
    knobY = start.y;
  }
  // At most screen-sized: the cache only ever holds what the screen shows under the item.
  cache.reset();
  const int w = std::min(Width(), GetScreenWidth());
  const int h = std::min(Height(), GetScreenHeight());
  if (w > 0 && h > 0) {
    cache = CreateSurface(RECT{0, 0, w, h});
    // A surface without a device context is dropped, so the other methods need only test the
    // pointer.
    if (cache && !cache->dc) cache.reset();
  }
}

RECT Slider::ScreenPlace() const {
  RECT bounds{0, 0, 0, 0};
  if (owner) owner->GetBounds(bounds);
  return RECT{rect.left + bounds.left, rect.top + bounds.top, rect.right + bounds.left, rect.bottom + bounds.top};
}

// Looks only along the slide, and only at the knob's inner edge: with a near border of 4 and a
// knob of 40, a press at 43 takes the capture and one at 44 does not. A press on the border before
// the knob counts too.
bool Slider::WantsCapture(int x, int y) {
  if (style != kSliderImageStyle) return false;
  const RECT place = ScreenPlace();
  const int px = x - place.left;
  const int py = y - place.top;
  switch (direction) {
    case kSlideLeft:
      return px >= Width() - farBorder - knobImage.Width();
    case kSlideUp:
      return py >= Height() - farBorder - knobImage.Height();
    case kSlideDown:
      return py < nearBorder + knobImage.Height();
    default:
      return px < nearBorder + knobImage.Width();
  }
}

void Slider::StartHoldTimer() {
  const HWND window = GetMainWindow();
  if (!window) return;
  holdTimer_ = SetTimer(window, reinterpret_cast<UINT_PTR>(this), kSliderHoldMs, HoldTimerProc) != 0;
}

void Slider::KillHoldTimer() {
  if (!holdTimer_) return;
  holdTimer_ = false;
  if (const HWND window = GetMainWindow()) KillTimer(window, reinterpret_cast<UINT_PTR>(this));
}

void CALLBACK Slider::HoldTimerProc(HWND window, UINT, UINT_PTR id, DWORD) {
  auto* slider = reinterpret_cast<Slider*>(id);
  // The id may be the address of a slider already gone, as a timer message can still be waiting
  // after KillTimer. The address is only looked up, not followed, until it is found here.
  if (!LiveSliders().contains(slider)) {
    KillTimer(window, id);
    return;
  }
  slider->OnHoldTimer();
}

void Slider::OnHoldTimer() {
  watchingHold_ = false;
  // A window timer repeats until it is killed; a hold must fire once.
  KillHoldTimer();
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  // The hold's menu reads input in a loop of its own, which takes that stylus-up before the page
  // sees it: the page ends the stroke, and the capture, here first.
  const POINT press = g_pressPoint;
  if (const HWND window = GetMainWindow()) SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
  Host().HoldAt(press.x, press.y);
}

void Slider::BeginCapture(int x, int y) {
  // A further call during the same watch keeps the first press point and the running timer.
  if (!watchingHold_) {
    g_pressPoint = POINT{x, y};
    watchingHold_ = true;
    StartHoldTimer();
  }
  captured = true;
  // Stays set until the stylus leaves the press point, so a tap or a hold does not run the
  // incomplete event.
  noIncomplete = true;
  g_grab = POINT{x - knobX, y - knobY};
  // From here on the cache is background plus track without the knob, the base of every frame of
  // the drag.
  if (cache) trackImage.Draw(cache->dc, 0, 0, true);
  const WindowDC screen;
  if (!screen.get()) return;
  const RECT place = ScreenPlace();
  if (cache) BitBlt(screen.get(), place.left, place.top, Width(), Height(), cache->dc, 0, 0, SRCCOPY);
  knobImage.Draw(screen.get(), place.left + knobX, place.top + knobY, true);
}

bool Slider::AtCompletingEnd() const {
  switch (direction) {
    case kSlideLeft:
      return knobX <= nearBorder;
    case kSlideUp:
      return knobY <= nearBorder;
    case kSlideDown:
      return knobY >= Height() - farBorder - knobImage.Height();
    default:
      return knobX >= Width() - farBorder - knobImage.Width();
  }
}

void Slider::OnCaptureMove(int x, int y) {
  if (watchingHold_) {
    const ScreenMetrics& metrics = Host().Metrics();
    // The distance must be exceeded: at 96 dpi 5 pixels still count as a hold, 6 make it a drag.
    if (std::abs(x - g_pressPoint.x) > Scaled(5, metrics.dpiX) ||
        std::abs(y - g_pressPoint.y) > Scaled(5, metrics.dpiY)) {
      watchingHold_ = false;
      KillHoldTimer();
      noIncomplete = false;
    }
  }
  if (style != kSliderImageStyle) return;
  if (Vertical()) {
    knobY = y - g_grab.y;
    // Clamping puts the knob exactly on the limit, which is what AtCompletingEnd compares with.
    if (knobY < nearBorder) knobY = nearBorder;
    if (knobY + knobImage.Height() + farBorder > Height()) knobY = Height() - farBorder - knobImage.Height();
  } else {
    knobX = x - g_grab.x;
    if (knobX <= nearBorder) knobX = nearBorder;
    if (knobX + knobImage.Width() + farBorder > Width()) knobX = Width() - farBorder - knobImage.Width();
  }
  if (AtCompletingEnd()) {
    // Sent while the knob is still at the end, so that EndCapture does not take the slide for an
    // incomplete one.
    if (const HWND window = GetMainWindow()) SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    CompleteSlide();
    return;
  }
  ShowKnobNow();
}

void Slider::CompleteSlide() {
  // The page has ended the capture through the stylus-up; without a page it ends here.
  if (captured) EndCapture(g_pressPoint.x, g_pressPoint.y);
  POINT end{rect.left + knobX, rect.top + knobY};
  // The end point is worked out from the borders, because EndCapture has already moved the knob
  // back to its start.
  switch (direction) {
    case kSlideLeft:
      end.x = rect.left + nearBorder;
      break;
    case kSlideUp:
      end.y = rect.top + nearBorder;
      break;
    case kSlideDown:
      end.y = rect.bottom - knobImage.Height() - farBorder;
      break;
    default:
      end.x = rect.right - knobImage.Width() - farBorder;
      break;
  }
  // The item settles before its script runs: the script may delete it.
  const POINT start = KnobStart();
  knobX = start.x;
  knobY = start.y;
  noIncomplete = true;
  Invalidate();
  ItemHost& host = Host();
  host.UpdateNow();
  host.RunScript(end.x, end.y, script, this, u"");
}

void Slider::ShowKnobNow() {
  const WindowDC screen;
  if (!screen.get() || !cache) return;
  DibImage frame;
  // The frame is put together off the screen and copied in one go, so the knob does not flicker
  // between erasing and drawing.
  if (!frame.Create(Width(), Height(), 16, false)) return;
  const foundation::UniqueMemoryDC memory(CreateCompatibleDC(screen.get()));
  if (!memory) return;
  const HGDIOBJ old = SelectObject(memory.get(), frame.bitmap);
  BitBlt(memory.get(), 0, 0, Width(), Height(), cache->dc, 0, 0, SRCCOPY);
  knobImage.Draw(memory.get(), knobX, knobY, true);
  const RECT place = ScreenPlace();
  BitBlt(screen.get(), place.left, place.top, Width(), Height(), memory.get(), 0, 0, SRCCOPY);
  // The bitmap has to leave the device context before frame and context are destroyed.
  SelectObject(memory.get(), old);
}

void Slider::EndCapture(int x, int y) {
  watchingHold_ = false;
  KillHoldTimer();
  bool incomplete = false;
  if (style == kSliderImageStyle) {
    // Asked before the knob is put back, after which the answer would be lost.
    incomplete = !AtCompletingEnd();
    const POINT start = KnobStart();
    knobX = start.x;
    knobY = start.y;
  }
  // Cleared before the repaint, so that Draw saves a new background instead of restoring the
  // cache.
  captured = false;
  Invalidate();
  // Last: the script may delete the item.
  if (incomplete && !noIncomplete) Host().RunScript(x, y, script, this, kEventIncomplete);
}

void Slider::Draw(Surface* surface) {
  if (!surface) return;
  if (cache) {
    // During a capture the cache already holds the track, so it is put back rather than
    // overwritten; otherwise it takes what lies under the item before the pictures cover it.
    if (captured) {
      BitBlt(surface->dc, rect.left, rect.top, Width(), Height(), cache->dc, 0, 0, SRCCOPY);
    } else {
      BitBlt(cache->dc, 0, 0, Width(), Height(), surface->dc, rect.left, rect.top, SRCCOPY);
    }
  }
  trackImage.Draw(surface->dc, rect.left, rect.top, true);
  knobImage.Draw(surface->dc, rect.left + knobX, rect.top + knobY, true);
}

void Slider::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  // The order of these calls is the record's layout; the reserved paths must keep their place
  // although nothing here draws them.
  serializer->SerializeString(trackPath);
  serializer->SerializeString(knobPath);
  serializer->SerializeString(reservedPaths[0]);
  serializer->SerializeString(reservedPaths[1]);
  serializer->SerializeInt(direction);
  serializer->SerializeInt(style);
  SerializeCoordinate(*serializer, nearBorder);
  SerializeCoordinate(*serializer, farBorder);
  SerializeItemScript(script, serializer, *this);
}

void Slider::OnLoaded() { Layout(); }

void Slider::Unload() {
  watchingHold_ = false;
  // Stopped before the early return, so a repeated call also ends a running timer.
  KillHoldTimer();
  if (unloaded) return;
  trackImage.Free();
  knobImage.Free();
  for (DibImage& image : reservedImages) image.Free();
  unloaded = true;
}

void Slider::Reload() {
  if (!unloaded) return;
  unloaded = false;
  // Loads the pictures again from their paths, which Unload left in place.
  Layout();
}
