// A pressed stroke's moves on the page shown: the finger slide between neighbour pages, drawn
// straight to the display from the pages' pictures, and the gesture scripts of quick strokes.
#include <algorithm>
#include <cstdlib>

#include <windows.h>

#include "engine/effects/screen_effects.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_input_state.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/slide_pictures.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/path_text.h"
#include "foundation/surfaces/display_surface.h"

namespace {

struct Band {
  int top = 0;
  int bottom = 0;
};

// The rows that move: from the higher of the two pages' areas down to their common bottom, or to
// the display's bottom when the bottoms differ.
Band BandWith(const RECT& neighbourArea, int displayHeight) {
  const RECT& own = GetPageInputState().pageArea;
  // With the page at rows 26 to 294, a neighbour at 0 to 320 and a display of 320 rows, the band
  // is 0 to 320; were both bottoms 294, the rows below would stay still.
  const int bottom = own.bottom == neighbourArea.bottom ? own.bottom : displayHeight;
  return Band{std::min(own.top, neighbourArea.top), bottom};
}

// Takes the same rows from the picture as it fills on the display, so the picture's row 0 must be
// the screen's row 0. Without a picture or columns it draws nothing and leaves what is already
// there.
void BlitColumns(DisplaySurface& display, PixelSurface* picture, int fromColumn, int toColumn, int atX,
                 const Band& band) {
  if (!picture || toColumn <= fromColumn) return;
  const RECT source{fromColumn, band.top, toColumn, band.bottom};
  RasterBlit(&display, atX, band.top, picture, &source);
}

// The part of the screen capture that the page's own picture lacks: the task bar and soft keys.
void CopyChromeIntoPicture(const Page& page, PixelSurface* picture, PixelSurface* capture) {
  if (!picture || !capture) return;
  RasterContext context;
  RasterInit(&context, picture);
  const int height = PixelSurfaceGetHeight(picture);
  const int width = PixelSurfaceGetWidth(picture);
  const int taskbar = GetScreenMetrics().workAreaTop;
  if (page.record.showTaskbar && taskbar > 0) {
    const RECT rows{0, 0, width, taskbar};
    RasterBlit(&context, 0, 0, capture, &rows);
  }
  if (page.record.softKeysShown) {
    const int top = height + taskbar - ScaleY(kSoftKeyBarHeight96);
    if (top < height) {
      const RECT rows{0, top, width, height};
      RasterBlit(&context, 0, top, capture, &rows);
    }
  }
}

// One frame: the left picture from column `split` on at the left edge, the right picture's first
// columns after it.
void DrawSplitFrame(PixelSurface* left, PixelSurface* right, int split, int width, const Band& band) {
  DisplaySurface* display = EnsureDisplay();
  PixelSurface* capture = GetPageInputState().slideCapture.get();
  if (!display || !display->Lock()) return;
  // The capture goes down first, so whatever the two pictures do not cover shows the screen as it
  // was when the slide began. With a width of 240 and a split of 60, the left picture's columns 60
  // to 239 land at 0 and the right one's 0 to 59 at 180.
  if (capture) RasterBlit(display, 0, 0, capture, nullptr);
  BlitColumns(*display, left, split, width, 0, band);
  BlitColumns(*display, right, 0, split, width - split, band);
  display->Unlock();
}

int DisplayHeight() {
  const DisplaySurface* display = EnsureDisplay();
  return display ? display->Height() : GetSystemMetrics(SM_CYSCREEN);
}

int DisplayWidth() {
  const DisplaySurface* display = EnsureDisplay();
  return display ? display->Width() : GetSystemMetrics(SM_CXSCREEN);
}

int PictureWidth(PixelSurface* picture) { return picture ? PixelSurfaceGetWidth(picture) : GetSystemMetrics(SM_CXSCREEN); }

PixelSurface* PictureOf(Page* page) { return page ? page->GetSurface() : nullptr; }

}  // namespace

// The result is RunScriptFile's when a gesture is recognised and false otherwise, also for a move
// that slides. On a page that allows sliding, a move short of the start distance still falls
// through to the gesture test.
bool Page::TrackStroke(int x, int y) {
  const DWORD now = GetTickCount();
  if (record.slideBetweenPages && manager_) {
    PageInputState& state = GetPageInputState();
    if (!sliding) {
      manager_->PrepareSlidePictures();
      RECT area;
      GetChildArea(area, nullptr);
      state.pageArea = MainClientToScreen(area);
    }
    // Once begun, the slide goes on even when the finger comes back within the start distance.
    if (sliding || std::abs(x - group_.pressPoint.x) >= ScaleX(kSlideStart96)) {
      const SlidePictures& slide = GetSlidePictures();
      if (!sliding) {
        // Captured once, before the first frame is drawn over the screen it must show.
        state.slideCapture = CaptureScreen();
        CopyChromeIntoPicture(*this, GetSurface(), state.slideCapture.get());
        sliding = true;
      }
      PixelSurface* current = GetSurface();
      const int width = PictureWidth(current);
      if (x < group_.pressPoint.x) {
        const int d = std::min(group_.pressPoint.x - x, width);
        DrawSplitFrame(current, PictureOf(slide.next), d, width, BandWith(slide.nextArea, DisplayHeight()));
      } else {
        const int d = std::min(x - group_.pressPoint.x, width);
        // Going right, the split runs down from the width: a finger 60 columns along on a 240-wide
        // page gives 180, so the previous page shows its last 60 columns.
        DrawSplitFrame(PictureOf(slide.previous), current, width - d, width,
                       BandWith(slide.previousArea, DisplayHeight()));
      }
      return false;
    }
  }
  // Unsigned subtraction, so the elapsed time stays right when the tick count wraps.
  if (now - group_.pressTime > kGestureTimeMs) return false;
  const RECT client = MainClientArea();
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  const int dx = std::abs(x - group_.pressPoint.x);
  const int dy = std::abs(y - group_.pressPoint.y);
  const char16_t* name = nullptr;
  // Sideways wins when both distances are long enough. On a 240 x 270 client the limits are 80 and
  // 90: a move of (50, 100) is vertical, one of (90, 150) horizontal.
  if (dx < w / 3 && dy >= h / 3) {
    name = y < group_.pressPoint.y ? u"g_up.script" : u"g_down.script";
  } else if (dx >= w / 3) {
    name = x < group_.pressPoint.x ? u"g_left.script" : u"g_right.script";
  }
  if (!name) return false;
  group_.pressed = false;
  return RunScriptFile(AddBackslash(GetFolder()) + name);
}

void Page::FinishSlide(int x) {
  const SlidePictures& slide = GetSlidePictures();
  PixelSurface* current = GetSurface();
  const int width = PictureWidth(current);
  Page* target = this;
  Page* left = this;
  Page* right = this;
  int split = 0;
  Band band;
  if (x < group_.pressPoint.x) {
    const int d = group_.pressPoint.x - x;
    // The neighbour wins from half the width on, 120 of 240 columns, and only if there is one;
    // otherwise this page slides back.
    if (d >= width / 2 && slide.next) target = slide.next;
    right = slide.next;
    split = std::min(d, width);
    band = BandWith(slide.nextArea, DisplayHeight());
  } else {
    const int d = x - group_.pressPoint.x;
    if (d >= width / 2 && slide.previous) target = slide.previous;
    left = slide.previous;
    split = std::max(width - d, 0);
    band = BandWith(slide.previousArea, DisplayHeight());
  }
  // The split grows to the width to bring in the right picture and shrinks to 0 for the left one.
  const bool towardsRight = target == right;
  const int step = (DisplayWidth() - split) / kSlideFrames;
  if (step != 0) {
    for (int frame = 0; frame < kSlideFrames; ++frame) {
      DrawSplitFrame(PictureOf(left), PictureOf(right), split, width, band);
      split = towardsRight ? std::min(split + step, width) : std::max(split - step, 0);
    }
  }
  // The steps are truncated and may stop short of the end, so one last frame shows the target
  // whole.
  if (towardsRight) {
    DrawSplitFrame(nullptr, PictureOf(target), width, width, band);
  } else {
    DrawSplitFrame(PictureOf(target), nullptr, 0, width, band);
  }
  GetPageInputState().slideCapture.reset();
  if (!manager_) return;
  if (target == this) {
    // The frames went straight to the display, so the window has to paint itself again even though
    // the page did not change.
    if (const HWND window = GetMainWindow()) InvalidateRect(window, nullptr, FALSE);
    return;
  }
  manager_->GoToPageByName(target->GetName(), kTransitionNone, true, true);
}
