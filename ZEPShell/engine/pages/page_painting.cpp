/*
 * Brings a page into and out of use and paints it. Activate applies the page's settings, reloads
 * items that Deactivate marked as unloaded, and shows the plugins. Paint builds the image in
 * layers and ends by copying it into the page's own picture, which transitions and slides draw
 * from. The same Paint therefore serves the window and the off-screen rendering.
 */
#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/page.h"
#include "engine/pages/page_geometry.h"
#include "engine/pages/page_manager.h"
#include "engine/pages/pinned_items.h"
#include "engine/pages/selection_highlight.h"
#include "engine/pages/tab_bar_record.h"
#include "engine/plugins/plugin_host.h"
#include "engine/shell/program.h"
#include "engine/shell/shell_context.h"
#include "engine/wallpaper/page_wallpaper.h"
#include "engine/wallpaper/wallpaper_engine.h"
#include "foundation/fonts/font.h"
#include "foundation/images/shared_pictures.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"
#include "foundation/text/string_helpers.h"

namespace {

inline constexpr UINT kOverlayTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

}  // namespace

// With `silent` the page is made ready without changing the task bar or soft keys and without
// repainting the window, so another page can stay on show. `reload` has an effect only after a
// Deactivate.
void Page::Activate(bool silent, bool skipPlugins, bool applyKeyLock, bool reload) {
  ApplyPageWallpaper(record);
  if (!silent) {
    TheProgram().SetTaskbarShown(record.showTaskbar);
    TheProgram().SetSoftKeys(record.softKeysShown, record.leftSoftKey, record.rightSoftKey);
    if (record.slideBetweenPages && manager_ && manager_->GetCurrentPage() == this) manager_->PrepareSlidePictures();
  }
  if (reload && itemsUnloaded) {
    const SharedPictures::LookupScope pictures;
    for (auto& item : items) item->Reload();
  }
  itemsUnloaded = false;
  for (auto& item : PinnedItems()) item->hiddenOnThisPage = IsPinnedHidden(*item);
  if (!silent) {
    if (const HWND window = GetMainWindow()) {
      InvalidateRect(window, nullptr, FALSE);
      UpdateWindow(window);
    }
  }
  if (!skipPlugins) ShowPlugins(record.pluginNames);
  if (applyKeyLock) TheProgram().SetKeyLock(record.lockHardwareKeys);
}

// Drops the selection and drag state and hides all hosted plugins, not just this page's. The items
// are only marked here; the next Activate reloads them.
void Page::Deactivate() {
  group_.Reset();
  draggedPlugin = nullptr;
  HideAllPlugins();
  itemsUnloaded = true;
}

void Page::Paint(Surface* surface, bool withPinned) {
  // During a slide nothing is painted, so the picture keeps its last state.
  if (sliding || !surface) return;
  DrawWallpaper(surface);
  // Drawn before the items, so the highlight lies beneath them; items that hold children get none.
  if (group_.selected && !ItemTypes().TraitsOf(*group_.selected).HoldsChildren()) DrawSelection(surface, *group_.selected);
  group_.Paint(surface, withPinned);
  if (itemMoveMode) DrawMoveOverlay(surface);
  if (pluginMoveMode) DrawPluginOutlines(surface);
  // Comes last so that the picture includes the overlays above.
  CopyToPicture(surface);
}

// What the d-pad does while an item moves, and where the item is.
void Page::DrawMoveOverlay(Surface* surface) {
  const ScreenMetrics& screen = GetScreenMetrics();
  Font font;
  font.Create(u"Tahoma", 8, kFontBold | kFontOutline, 1, surface->dc);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0x000000;
  const RECT client = MainClientArea();
  RECT top{client.left, client.top, client.right, (15 * screen.dpiY + 48) / 96};
  font.DrawText(surface->dc, u"Use the d-pad to move the item", top, kOverlayTextFormat, true);
  if (!group_.selected) return;
  RECT status = client;
  status.top = client.bottom - (30 * screen.dpiY + 48) / 96;
  if (TabBarInEffect() && manager_->tabBarAtBottom) {
    // The status text moves above a tab bar at the bottom: at 96 dpi with the client ending at 800
    // and a bar 40 high, its strip changes from 770-800 to 745-760.
    status.bottom -= GetTabBarFullHeight();
    status.top = status.bottom - (15 * screen.dpiY + 48) / 96;
  }
  POINT at{};
  group_.selected->GetPosition(at);
  std::u16string text;
  FormatText(text, u"X: %d, Y: %d", at.x, at.y);
  font.DrawText(surface->dc, text.c_str(), status, kOverlayTextFormat, true);
}

// The picture holds screen pixels: the clip moves from client to screen coordinates.
void Page::CopyToPicture(Surface* surface) {
  // Created once at full screen size and then kept, so a partial repaint updates just its clip and
  // the rest stays as it was.
  if (!picture_) picture_.reset(PixelSurfaceCreate(GetScreenWidth(), GetScreenHeight()));
  if (!picture_) return;
  const RECT& clip = surface->rect;
  POINT origin{clip.left, clip.top};
  if (const HWND window = GetMainWindow()) ClientToScreen(window, &origin);
  const HDC dc = PixelSurfaceGetDC(picture_.get());
  if (!dc) return;
  // Only the target is shifted: with the client area starting at screen row 26, clip row 10 goes
  // to picture row 36.
  BitBlt(dc, origin.x, origin.y, clip.right - clip.left, clip.bottom - clip.top, surface->dc, clip.left, clip.top,
         SRCCOPY);
  PixelSurfaceReleaseDC(picture_.get(), dc);
}
