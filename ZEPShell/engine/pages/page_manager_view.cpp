/*
 * Draws what the page manager shows and hands input on to the part that owns it. Paint puts down
 * the current page, then the tab bar, then the author mode banner that BuildBanner prepared as a
 * bitmap. A stylus stroke is assigned when the pen goes down, and penOnTabBar keeps that choice
 * for the moves and the lift until OnGestureEnd clears it. Presses, holds and d-pad keys go
 * straight to the current page.
 */
#include <windows.h>

#include "engine/pages/page_geometry.h"
#include "engine/pages/page_manager.h"
#include "engine/shell/shell_context.h"
#include "engine/tabbar/tab_bar.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/surfaces/surface.h"

namespace {

inline constexpr int kBannerWidth96 = 200;
inline constexpr int kBannerHeight96 = 52;
inline constexpr BYTE kBannerAlpha = 128;
inline constexpr UINT kBannerTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Adding 48, half of 96, rounds to the nearest pixel instead of down: 200 at 131 dpi gives 26248 /
// 96 = 273, where plain division would give 272.
int Scale(int length, int dpi) { return (length * dpi + 48) / 96; }

}  // namespace

void PageManager::BuildBanner() {
  const ScreenMetrics& screen = GetScreenMetrics();
  const int width = Scale(kBannerWidth96, screen.dpiX);
  const int height = Scale(kBannerHeight96, screen.dpiY);
  if (!banner_.Create(width, height, 24, false)) return;
  banner_.Fill(0x000000);
  banner_.SetConstantAlpha(kBannerAlpha);
  foundation::UniqueMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc) return;
  const HGDIOBJ previous = SelectObject(dc.get(), banner_.bitmap);
  Font font;
  font.Create(u"Tahoma", 9, kFontBold | kFontOutline, 1, dc.get());
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0x000000;
  RECT area{0, 0, width, height};
  font.DrawText(dc.get(), u"Author Mode", area, kBannerTextFormat, true);
  // The bitmap has to leave the memory DC before dc goes out of scope and deletes it.
  SelectObject(dc.get(), previous);
}

RECT PageManager::BannerRect() const {
  const RECT client = MainClientArea();
  const int width = banner_.Width();
  const int height = banner_.Height();
  const int x = (client.right - client.left - width) / 2;
  const int y = (client.bottom - client.top - height) / 2;
  return RECT{x, y, x + width, y + height};
}

void PageManager::Paint(Surface* surface) {
  if (!surface) return;
  if (current_) current_->Paint(surface, true);
  // The page's own record can hide the tab bar even while the manager shows it, and OnStylusDown
  // tests the same conditions so that strokes match what is drawn.
  if (current_ && tabBarShown && !current_->record.hideTabBar) PaintTabBar(surface);
  if (authorMode && banner_.IsLoaded()) {
    const RECT at = BannerRect();
    banner_.Draw(surface->dc, at.left, at.top, true);
  }
}

void PageManager::SetAuthorMode(bool on) {
  if (on == authorMode) return;
  authorMode = on;
  SaveSettings();
  if (const HWND window = GetMainWindow()) {
    const RECT at = BannerRect();
    // Only the banner's rectangle changes with the mode, so the rest of the window is not
    // repainted.
    InvalidateRect(window, &at, FALSE);
  }
}

// The tab bar takes strokes once it is drawn; until then every stroke is the page's.
bool PageManager::OnStylusDown(int x, int y) {
  // The tab bar is asked last, after the checks that it is drawn at all. Each pen down sets the
  // flag anew, so a value left from an earlier stroke can't leak into this one.
  penOnTabBar = current_ && tabBarShown && !current_->record.hideTabBar && TabBarPenDown(x, y);
  return penOnTabBar || (current_ && current_->OnStylusDown(x, y));
}

void PageManager::OnStylusMove(int x, int y) {
  if (penOnTabBar) TabBarPenMove(x);
  if (!penOnTabBar && current_) current_->OnStylusMove(x, y);
}

void PageManager::OnStylusUp(int x, int y) {
  // The flag stays set here because OnGestureEnd still needs it, to keep the page from getting the
  // end of a stroke it never saw begin.
  if (penOnTabBar) return TabBarPenUp(x);
  if (current_) current_->OnStylusUp(x, y);
}

void PageManager::OnGestureEnd(int x, int y) {
  if (penOnTabBar) {
    penOnTabBar = false;
    return;
  }
  if (current_) current_->OnGestureEnd(x, y);
}

void PageManager::OnPress(int x, int y) {
  if (current_) current_->OnPress(x, y);
}

void PageManager::OnHold(int x, int y) {
  if (current_) current_->OnHold(x, y);
}

void PageManager::OnDpad(int virtualKey) {
  // Pages take 0 for up, 1 for down and 2 for right; 3 covers left and also every other key that
  // arrives here.
  int direction = 3;
  if (virtualKey == VK_UP) {
    direction = 0;
  } else if (virtualKey == VK_DOWN) {
    direction = 1;
  } else if (virtualKey == VK_RIGHT) {
    direction = 2;
  }
  if (current_) current_->OnDpad(direction);
}
