/*
 * Keeps one screen-sized bitmap and the setting it was drawn from, in a single state shared by the
 * functions here. SetWallpaper compares the new setting with the stored one, stops what played
 * before, and then hands the bitmap to the animation, the slideshow or the painter. Afterwards the
 * clock event moves the slideshow on and a window timer moves the animation on, both drawing into
 * the same bitmap. Painting code only copies from it. The bitmap may be absent after a release, so
 * the functions that use it check for it first.
 */
#include "engine/wallpaper/wallpaper_engine.h"

#include <memory>

#include "engine/events/system_event_hub.h"
#include "engine/events/ui_thread_work.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/animated_wallpaper.h"
#include "engine/wallpaper/picture_cache.h"
#include "engine/wallpaper/slideshow.h"
#include "engine/wallpaper/wallpaper_painter.h"
#include "foundation/dates/current_time.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"

namespace {

inline constexpr UINT kAnimationTickMs = 1000;

struct WallpaperState {
  foundation::UniqueBitmap bitmap;
  WallpaperSetting setting;
  bool changed = false;
  SystemEventHandle clockSubscription = 0;
  SlideShow slideshow;
  AnimatedWallpaper animation;
  PictureCache pictures;
  UINT_PTR timer = 0;
  HWND timerWindow = nullptr;
};

WallpaperState& State() {
  // Built at the first call, and the same object for every caller after that.
  static WallpaperState state;
  return state;
}

}  // namespace

namespace Infinity {

// The clock's listener: the slideshow's minute tick.
class InfinityFn : public IFunctor {
 public:
  void Invoke() override { SyncWallpaperToClock(); }
};

}  // namespace Infinity

namespace {

foundation::UniqueBitmap MakeScreenBitmap() {
  // One plane of 16 bits per pixel, in the size the screen has now; after a rotation
  // ResetWallpaper has to make a new one.
  return foundation::UniqueBitmap(CreateBitmap(GetScreenWidth(), GetScreenHeight(), 1, 16, nullptr));
}

void InvalidateMainWindow() {
  if (const HWND window = GetMainWindow()) InvalidateRect(window, nullptr, FALSE);
}

void KillAnimationTimer(WallpaperState& state) {
  // A timer belongs to the window it was set on, so that window is kept with it and not asked for
  // again here.
  if (state.timer && state.timerWindow) KillTimer(state.timerWindow, state.timer);
  state.timer = 0;
  state.timerWindow = nullptr;
}

void TimerProc(HWND, UINT, UINT_PTR, DWORD) { AnimateWallpaperTick(); }

int SecondsOfDay() {
  // Local time as seconds since midnight: 13:30:05 gives 46800 + 1800 + 5 = 48605.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
}

RECT ClientRect() {
  // The whole screen stands in when there is no main window yet.
  RECT client{0, 0, GetScreenWidth(), GetScreenHeight()};
  if (const HWND window = GetMainWindow()) GetClientRect(window, &client);
  return client;
}

void DrawAnimation(WallpaperState& state) {
  const foundation::BitmapContext context(state.bitmap.get());
  state.animation.Draw(context.get(), GetScreenWidth(), GetScreenHeight(), state.pictures);
}

void ShowSlide(WallpaperState& state) {
  {
    // The inner block ends this context before page surfaces are released, as GDI lets a bitmap be
    // selected into only one device context at a time.
    const foundation::BitmapContext context(state.bitmap.get());
    const RECT client = ClientRect();
    state.slideshow.Show(context.get(), GetScreenWidth(), GetScreenHeight(), client.right - client.left,
                         client.bottom - client.top);
  }
  PageManager* manager = PageManager::Instance();
  // Surfaces kept by the pages may still show the previous slide, so they are dropped, except
  // while a page is being activated.
  if (manager && !manager->activating) manager->ReleaseSurfaces();
}

}  // namespace

void SetWallpaper(const std::u16string& path, int kind, COLORREF* colour1, COLORREF* colour2, int intervalMinutes,
                  bool force) {
  WallpaperState& state = State();
  // Subscribed once, at the first call, and kept through ReleaseWallpaper; the listener's work
  // returns early when no slideshow or bitmap is there.
  if (!state.clockSubscription) {
    state.clockSubscription =
        SubscribeSystemEvent(kEventTime, std::make_unique<UiThreadFunctor>(std::make_unique<Infinity::InfinityFn>()));
  }
  WallpaperSetting setting{path, kind, colour1 ? *colour1 : 0, colour2 ? *colour2 : 0, intervalMinutes};
  if (!force && setting == state.setting) {
    state.changed = false;
    return;
  }
  state.changed = true;
  state.setting = setting;
  if (!state.bitmap) state.bitmap = MakeScreenBitmap();
  // Whatever the new kind is, the old animation, slideshow and timer end before anything new is
  // drawn.
  state.animation.Clear();
  state.slideshow.Clear();
  KillAnimationTimer(state);
  // Only a forced call drops decoded pictures, so a file changed under the same path is read again
  // only then.
  if (force) state.pictures.Clear();
  if (!state.bitmap) return;

  // Tested before the slideshow because the path's extension alone can make a setting animated,
  // whatever its kind.
  if (setting.IsAnimated()) {
    state.animation.Load(path, SecondsOfDay(), GetTickCount());
    state.animation.ForgetLevel();
    DrawAnimation(state);
    if (const HWND window = GetMainWindow()) {
      const auto id = reinterpret_cast<UINT_PTR>(state.bitmap.get());
      state.timer = SetTimer(window, id, kAnimationTickMs, TimerProc);
      state.timerWindow = state.timer ? window : nullptr;
    }
  } else if (kind == kWallpaperSlideshow) {
    state.slideshow.Load(path);
    state.slideshow.StartInterval(intervalMinutes, CurrentDateTime());
    ShowSlide(state);
  } else {
    const foundation::BitmapContext context(state.bitmap.get());
    // The painter gets the stored setting itself, so a first colour it clears stays cleared there
    // and is handed back to the caller below.
    PaintWallpaperSetting(context.get(), GetScreenWidth(), GetScreenHeight(), state.setting, state.pictures,
                          GetScreenMetrics().dpiX);
    if (colour1) *colour1 = state.setting.color1;
  }
  InvalidateMainWindow();
}

bool WallpaperChanged() { return State().changed; }

void ResetWallpaper() {
  WallpaperState& state = State();
  state.bitmap = MakeScreenBitmap();
  if (state.bitmap) {
    const foundation::BitmapContext context(state.bitmap.get());
    RECT all{0, 0, GetScreenWidth(), GetScreenHeight()};
    FillRect(context.get(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // An empty setting no longer matches the one drawn before, so the next SetWallpaper draws into
  // the new bitmap.
  state.setting = WallpaperSetting{};
  state.pictures.Clear();
}

void ReleaseWallpaper() {
  WallpaperState& state = State();
  KillAnimationTimer(state);
  state.animation.Clear();
  state.slideshow.Clear();
  state.pictures.Clear();
  // The setting stays as it was. An equal SetWallpaper after this returns early without a bitmap,
  // unless it is forced or ResetWallpaper comes in between.
  state.bitmap.reset();
}

void DrawWallpaper(Surface* target) {
  const WallpaperState& state = State();
  if (!target || !state.bitmap) return;
  const RECT& r = target->rect;
  // The target's rectangle is in screen coordinates and serves as the source position too, so a
  // surface for part of the screen gets the matching part.
  target->DrawBitmap(r.left, r.top, r.right - r.left, r.bottom - r.top, state.bitmap.get(), r.left, r.top);
}

void BlitWallpaper(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY) {
  const WallpaperState& state = State();
  if (!dc || !state.bitmap) return;
  const foundation::BitmapContext source(state.bitmap.get(), dc);
  BitBlt(dc, x, y, width, height, source.get(), sourceX, sourceY, SRCCOPY);
}

void ReapplyWallpaper() {
  WallpaperSetting& current = State().setting;
  if (current.kind != kWallpaperTodayTheme) return;
  // A copy, because SetWallpaper takes the path by reference and overwrites the stored setting.
  // The call must be forced, as the setting itself is unchanged.
  WallpaperSetting setting = current;
  SetWallpaper(setting.path, setting.kind, &setting.color1, &setting.color2, setting.intervalMinutes, true);
}

void SyncWallpaperToClock() {
  WallpaperState& state = State();
  if (state.setting.kind != kWallpaperSlideshow || !state.bitmap) return;
  const double now = CurrentDateTime();
  // Advance is called only once the interval has passed. When it finds no other picture the
  // interval is not restarted, so the next clock event tries again.
  if (!state.slideshow.Due(now) || !state.slideshow.Advance()) return;
  ShowSlide(state);
  const HWND window = GetMainWindow();
  if (window && GetForegroundWindow() == window) TheProgram().RepaintAll();
  InvalidateMainWindow();
  // Counts from the time read at the start, so the time spent drawing is not added to the
  // interval.
  state.slideshow.Restart(now);
}

void AnimateWallpaperTick() {
  WallpaperState& state = State();
  // Looks at the kind alone: an animated file shown under another kind has a timer too, but stays
  // at its first step.
  if (state.setting.kind != kWallpaperAnimated || !state.bitmap) return;
  switch (state.animation.Tick(GetTickCount())) {
    case AnimatedWallpaper::TickResult::kNextStep:
      DrawAnimation(state);
      InvalidateMainWindow();
      break;
    case AnimatedWallpaper::TickResult::kFadeMoved: {
      const foundation::BitmapContext context(state.bitmap.get());
      // A moved fade repaints the window only when Draw reports a change, whereas a new step
      // always does.
      if (state.animation.Draw(context.get(), GetScreenWidth(), GetScreenHeight(), state.pictures)) {
        InvalidateMainWindow();
      }
      break;
    }
    case AnimatedWallpaper::TickResult::kNothing:
      break;
  }
}

const WallpaperSetting& CurrentWallpaperSetting() { return State().setting; }

HBITMAP WallpaperBitmap() { return State().bitmap.get(); }
