// The anchored layout of the text widgets: where the text is shown, how it is measured and drawn.
#include "engine/items/container.h"
#include "foundation/surfaces/surface.h"
#include "info/clock/clock_faces.h"
#include "info/text/text_object.h"

namespace {

UINT SideFlag(std::int32_t alignment) {
  if (alignment == kTextAlignCenter) return DT_CENTER;
  if (alignment == kTextAlignRight) return DT_RIGHT;
  return DT_LEFT;
}

// A screen-sized area for a text measured without an owner.
RECT ScreenArea() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

}  // namespace

void TextObject::MoveAnchoredTo(int x, int y) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const int anchor = DigitalAnchorFor(x, width, alignment);
  rect = RECT{anchor, y, anchor + width, y + height};
}

const RECT* TextObject::AnchoredRect() {
  displayedRect = DigitalDisplayedRect(rect, alignment);
  return &displayedRect;
}

SIZE TextObject::MeasureText(const std::u16string& shown) {
  SIZE size{0, 0};
  if (shown.find(u'\n') == std::u16string::npos) {
    if (!font.GetTextExtent(shown.c_str(), size)) size = SIZE{0, 0};
    return size;
  }
  RECT area = ScreenArea();
  if (owner) owner->GetChildArea(area, this);
  RECT measured{rect.left, area.top, area.right, area.bottom};
  const HDC screen = GetDC(nullptr);
  font.DrawText(screen, shown.c_str(), measured, DT_CALCRECT | DT_WORDBREAK | DT_RIGHT, true);
  ReleaseDC(nullptr, screen);
  return SIZE{measured.right - measured.left, measured.bottom - measured.top};
}

void TextObject::DrawAnchoredText(Surface* surface, const std::u16string& shown) {
  const int anchor = rect.left;
  const int width = rect.right - rect.left;
  RECT area = rect;
  if (alignment == kTextAlignRight) {
    area = RECT{anchor - width, rect.top, anchor, rect.bottom};
  } else if (alignment == kTextAlignCenter) {
    area = RECT{anchor - width / 2, rect.top, anchor + width / 2 + 1, rect.bottom};
  }
  UINT flags = SideFlag(alignment);
  flags |= shown.find(u'\n') == std::u16string::npos ? (DT_VCENTER | DT_SINGLELINE) : DT_WORDBREAK;
  font.DrawText(surface->dc, shown.c_str(), area, flags, true);
}
