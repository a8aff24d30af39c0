// The pen on the tab bar: a tap opens the tab's page; a drag moves the highlight along the
// strip, dims the screen and previews the page under it, and the release opens that page.
#include <cstdlib>

#include "engine/effects/screen_effects.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "engine/tabbar/tab_bar_view.h"
#include "foundation/fonts/font.h"

namespace {

inline constexpr int kDimLevel = 189;
inline constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

int ClientBottom() {
  RECT client{0, 0, 0, MainWindowRect().bottom - MainWindowRect().top};
  if (const HWND window = GetMainWindow()) GetClientRect(window, &client);
  return client.bottom;
}

// The main window's part of a screen-sized page picture drawn at (0, window top).
void DrawPagePart(PixelSurface* target, PixelSurface* picture) {
  const RECT window = MainWindowRect();
  RasterContext context{};
  RasterInit(&context, target);
  RasterBlit(&context, 0, window.top, picture, &window);
}

void DimTabBarBackdrop() {
  TabBarView& view = View();
  PixelSurface* plain = view.plainBackdrop.get();
  if (!plain) return;
  const int width = PixelSurfaceGetWidth(plain);
  const int height = PixelSurfaceGetHeight(plain);
  view.dimmedBackdrop.reset(PixelSurfaceCreate(width, height));
  const PixelSurfacePtr black(PixelSurfaceCreate(width, height));
  if (!view.dimmedBackdrop || !black) {
    view.dimmedBackdrop.reset();
    return;
  }
  RasterContext context{};
  RasterInit(&context, black.get());
  RasterClear(&context, 0);
  RasterInit(&context, view.dimmedBackdrop.get());
  RasterBlit(&context, 0, 0, plain, nullptr);
  const int top = MainWindowRect().top;
  const RECT below{0, 0, width, height - top};
  RasterBlitAlpha(&context, 0, top, black.get(), &below, RasterGreyOfLevel(kDimLevel));
}

// The selected tab's preview centred on the display with its page name below, or the name alone
// centred when it has no preview.
void DrawPreview(DisplaySurface* display, HDC dc) {
  const TabEntry* tab = TabAtIndex(View().selected);
  if (!tab) return;
  const int width = display->Width();
  const int height = display->Height();
  const Font& font = GetTabBar().previewFont;
  if (tab->previewImage.IsLoaded()) {
    const int x = (width - tab->previewImage.Width()) / 2;
    const int y = (height - tab->previewImage.Height()) / 2;
    tab->previewImage.Draw(display, x, y);
    RECT below{0, y + tab->previewImage.Height(), width, height};
    if (dc) font.DrawText(dc, tab->pageName.c_str(), below, DT_CENTER, true);
  } else if (dc) {
    RECT all{0, 0, width, height};
    font.DrawText(dc, tab->pageName.c_str(), all, kCentredLine, true);
  }
}

// One frame of the drag: the dimmed backdrop with the preview when previews are on, else the
// plain one, and the bar.
void DrawDragFrame() {
  TabBarView& view = View();
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  PixelSurface* frame = display->Lock();
  if (!frame) return;
  view.scrollOffset = static_cast<int>(view.highlightX * view.layout.scrollRatio);
  const bool dimmed = view.dimmedBackdrop && PreviewShown();
  PixelSurface* backdrop = dimmed ? view.dimmedBackdrop.get() : view.plainBackdrop.get();
  if (backdrop) RasterBlit(display, 0, 0, backdrop, nullptr);
  const HDC dc = PixelSurfaceGetDC(frame);
  DrawTabBar(display, dc, view.barY, view.tabY);
  if (dimmed) DrawPreview(display, dc);
  if (dc) PixelSurfaceReleaseDC(frame, dc);
  display->Unlock();
}

// What the main window shows of the page about to open: its picture, or "Loading..." on black.
void ShowIncomingPage(const Page* page) {
  TabBarView& view = View();
  PixelSurface* plain = view.plainBackdrop.get();
  if (!plain) return;
  if (page && page->GetSurface()) {
    DrawPagePart(plain, page->GetSurface());
    return;
  }
  const RECT window = MainWindowRect();
  RECT area{0, window.top, window.right - window.left, window.bottom};
  RasterContext context{};
  RasterInit(&context, plain);
  RasterFillRect(&context, &area, 0);
  const HDC dc = PixelSurfaceGetDC(plain);
  if (!dc) return;
  Font font;
  font.Create(u"Tahoma", 12, kFontBold, 1, dc);
  font.textColor = 0xFFFFFF;
  font.DrawText(dc, u"Loading...", area, kCentredLine, true);
  PixelSurfaceReleaseDC(plain, dc);
}

}  // namespace

void CaptureTabBarBackdrop() {
  TabBarView& view = View();
  view.plainBackdrop = CaptureScreen();
  const PageManager* manager = PageManager::Instance();
  const Page* page = manager ? manager->GetCurrentPage() : nullptr;
  if (view.plainBackdrop && page && page->GetSurface()) DrawPagePart(view.plainBackdrop.get(), page->GetSurface());
}

void DrawBackdropFrame() {
  TabBarView& view = View();
  if (!view.plainBackdrop) return;
  DisplaySurface* display = EnsureDisplay();
  if (!display) return;
  PixelSurface* frame = display->Lock();
  if (!frame) return;
  RasterBlit(display, 0, 0, view.plainBackdrop.get(), nullptr);
  const HDC dc = PixelSurfaceGetDC(frame);
  DrawTabBar(display, dc, view.barY, view.tabY);
  if (dc) PixelSurfaceReleaseDC(frame, dc);
  display->Unlock();
}

bool TabBarPenDown(int x, int y) {
  const int barHeight = GetTabBarHeight();
  const bool onBar = BarAtBottom() ? y >= ClientBottom() - barHeight : y < barHeight;
  if (!onBar || barHeight <= 0) return false;
  TabBarView& view = View();
  view.penDownX = x;
  view.dimmedBackdrop.reset();
  CaptureTabBarBackdrop();
  view.dragStarted = false;
  return true;
}

void TabBarPenMove(int x) {
  TabBarView& view = View();
  const TabBar& bar = GetTabBar();
  if (bar.tabs.empty()) return;
  const int position = x + view.scrollOffset;
  if (x == view.penDownX) {
    const int under = TabAt(bar.tabs, position);
    if (under >= 0) view.selected = under;
    return;
  }
  const int width = bar.highlight.Width();
  view.highlightX = HighlightForPen(x, width, view.layout.lastSlotStart, view.displayWidth);
  const int before = view.selected;
  view.selected = WalkSelection(bar.tabs, view.selected, position);
  if (view.selected != before && !view.dragStarted) {
    if (std::abs(view.penDownX - position) < DragThreshold(GetScreenMetrics().dpiX)) return;
    view.dragStarted = true;
    DimTabBarBackdrop();
  }
  DrawDragFrame();
}

void TabBarPenUp(int x) {
  TabBarView& view = View();
  const TabBar& bar = GetTabBar();
  if (bar.tabs.empty()) {
    FreeTabBarBackdrops();
    return;
  }
  if (view.selected == view.current) {
    const int under = TabAt(bar.tabs, x + view.scrollOffset);
    if (under >= 0) view.selected = view.current = under;
  } else {
    view.current = view.selected;
  }
  const TabEntry* tab = TabAtIndex(view.current);
  PageManager* manager = PageManager::Instance();
  if (!tab || !manager) {
    FreeTabBarBackdrops();
    return;
  }
  const std::u16string name = tab->pageName;
  if (PreviewShown()) ShowIncomingPage(manager->FindPageByName(name));
  DrawBackdropFrame();
  MoveHighlightToTab(view.current);
  manager->GoToPageByName(name, kTransitionNone, true, false);
  FreeTabBarBackdrops();
  view.dragStarted = false;
}
