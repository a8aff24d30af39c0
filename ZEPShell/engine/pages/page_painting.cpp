#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/item_type.h"
#include "engine/pages/page.h"
#include "engine/pages/page_hooks.h"
#include "engine/pages/pinned_items.h"
#include "engine/shell/shell_context.h"
#include "foundation/surfaces/surface.h"
#include "foundation/system/display.h"

namespace {

bool Meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void Page::Activate(bool silent, bool, bool applyKeyLock, bool reload) {
  if (!silent) {
    SetTaskbarShown(record.showTaskbar);
    SetSoftKeys(record.softKeysShown, record.leftSoftKey, record.rightSoftKey);
  }
  if (reload && itemsUnloaded) {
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
  if (applyKeyLock) SetKeyLock(record.lockHardwareKeys);
}

void Page::Deactivate() {
  selectedItem = nullptr;
  draggedItem = nullptr;
  itemsUnloaded = true;
}

void Page::Paint(Surface* surface, bool withPinned) {
  if (sliding || !surface) return;
  const RECT clip = surface->rect;
  for (auto& item : items) {
    if (item.get() == animatingItem || !Meets(*item->GetRect(), clip)) continue;
    if (item->IsVisible() || (item->typeId == kNotify && showNotifiers)) item->Draw(surface);
  }
  if (withPinned) {
    for (auto& item : PinnedItems()) {
      if (item.get() == animatingItem || !Meets(*item->GetRect(), clip)) continue;
      const bool shown = item->IsVisible() && !item->hiddenOnThisPage;
      if (shown || (item->typeId == kNotify && showNotifiers)) item->Draw(surface);
    }
  }
  CopyToPicture(surface);
}

// The picture holds screen pixels: the clip moves from client to screen coordinates.
void Page::CopyToPicture(Surface* surface) {
  if (!picture_) picture_.reset(PixelSurfaceCreate(GetScreenWidth(), GetScreenHeight()));
  if (!picture_) return;
  const RECT& clip = surface->rect;
  POINT origin{clip.left, clip.top};
  if (const HWND window = GetMainWindow()) ClientToScreen(window, &origin);
  const HDC dc = PixelSurfaceGetDC(picture_.get());
  if (!dc) return;
  BitBlt(dc, origin.x, origin.y, clip.right - clip.left, clip.bottom - clip.top, surface->dc, clip.left, clip.top,
         SRCCOPY);
  PixelSurfaceReleaseDC(picture_.get(), dc);
}
