/*
 * Prepares a translucent gradient and an off-screen surface once, then composes each paint there
 * and copies it to the window in one step, which avoids flicker. The first Paint turns the
 * gradient into an opaque picture of the darkened screen, and later ones start from that picture.
 * Paint also writes each entry's cell, which taps and partial repaints depend on, so cells hold
 * positions only after a first paint.
 */
#include "task_painter.h"

#include <algorithm>

#include "foundation/drawing/gradients.h"

namespace tasks {
namespace {

constexpr int kTitleFontPoints = 8;
constexpr int kIconLift = 13;        // the icon sits this far above the cell's middle, at 96 DPI
constexpr int kSelectionMargin = 4;  // the frame reaches this far beyond the icon
constexpr int kSelectionCorner = 4;

}  // namespace

TaskPainter::TaskPainter(int width, int height, int dpiY)
    : width_(width),
      height_(height),
      dpiY_(dpiY),
      iconWidth_(GetSystemMetrics(SM_CXICON)),
      iconHeight_(GetSystemMetrics(SM_CYICON)),
      selectionFill_(CreateSolidBrush(kSelectionFill)),
      selectionOutline_(CreatePen(PS_SOLID, 1, RGB(0, 0, 0))) {
  if (background_.Create(width, height, 24, true)) {
    const foundation::BitmapContext picture(background_.bitmap);
    DrawGradient(picture.get(), RECT{0, 0, width, height}, kGradientTop, kGradientBottom, true);
    background_.SetConstantAlpha(kBackgroundAlpha);
  }
  if (offscreen_.Create(width, height, 24, true)) {
    offscreenDC_.reset(CreateCompatibleDC(nullptr));
    // The surface stays selected for the painter's whole life; the bitmap it displaces is kept for
    // the destructor.
    if (offscreenDC_) offscreenPrevious_ = SelectObject(offscreenDC_.get(), offscreen_.bitmap);
  }
  font_.Create(u"Tahoma", kTitleFontPoints, kFontBold | kFontOutline, 1, offscreenDC_.get());
  font_.textColor = RGB(255, 255, 255);
}

// GDI wants a bitmap out of its context before either is deleted, and this body runs before the
// members are destroyed.
TaskPainter::~TaskPainter() {
  if (offscreenDC_ && offscreenPrevious_) SelectObject(offscreenDC_.get(), offscreenPrevious_);
}

// With a cell of 80 x 67 at the origin, a 32 x 32 icon and 96 DPI, left is (80 - 32) / 2 = 24 and
// top is 17 - 13 = 4, so the icon ends at 36 and the title gets the 31 pixels below it.
RECT TaskPainter::IconRect(const RECT& cell) const {
  const int left = cell.left + (cell.right - cell.left - iconWidth_) / 2;
  const int top = cell.top + (cell.bottom - cell.top - iconHeight_) / 2 - foundation::ScalePixels(kIconLift, dpiY_);
  return RECT{left, top, left + iconWidth_, top + iconHeight_};
}

// Blends the gradient onto the window and reads the result back into the same bitmap. The copy
// runs from the corner to the paint's right and bottom edges, so the first paint has to cover the
// whole window for the picture to be complete.
void TaskPainter::TakeBackground(HDC windowDC, const RECT& paint) {
  background_.Draw(windowDC, 0, 0, true);
  const int right = std::min<int>(paint.right, width_);
  const int bottom = std::min<int>(paint.bottom, height_);
  const foundation::BitmapContext picture(background_.bitmap, windowDC);
  BitBlt(picture.get(), 0, 0, right, bottom, windowDC, 0, 0, SRCCOPY);
  // The picture now contains the screen beneath; blending it again would darken it a second time.
  background_.hasAlpha = false;
  backgroundTaken_ = true;
}

void TaskPainter::Paint(HDC windowDC, const RECT& paint, TaskList& list, int selected, const GridLayout& layout) {
  // Must come before any entry reaches the window, or the entries would become part of the
  // background.
  if (!backgroundTaken_) TakeBackground(windowDC, paint);
  const HDC dc = offscreenDC_.get();
  if (!dc) return;
  const int paintWidth = paint.right - paint.left;
  const int paintHeight = paint.bottom - paint.top;
  background_.DrawPart(dc, paint.left, paint.top, paintWidth, paintHeight, paint.left, paint.top, false);
  // Every entry gets its cell and is drawn even when only a small part is repainted; the final
  // copy limits what reaches the window.
  for (std::size_t i = 0; i < list.size(); ++i) {
    RunningTask& task = list[i];
    task.cell = layout.CellRect(static_cast<int>(i));
    DrawEntry(dc, task, task.cell, static_cast<int>(i) == selected);
  }
  BitBlt(windowDC, paint.left, paint.top, paintWidth, paintHeight, dc, paint.left, paint.top, SRCCOPY);
}

void TaskPainter::DrawEntry(HDC dc, const RunningTask& task, const RECT& cell, bool selected) const {
  const RECT icon = IconRect(cell);
  // The frame is filled, so it has to be drawn before the icon and title.
  if (selected) {
    const foundation::SelectedObject brush(dc, selectionFill_.get());
    const foundation::SelectedObject pen(dc, selectionOutline_.get());
    RoundRect(dc, icon.left - kSelectionMargin, icon.top - kSelectionMargin, icon.right + kSelectionMargin,
              icon.bottom + kSelectionMargin, kSelectionCorner, kSelectionCorner);
  }
  if (task.icon()) DrawIconEx(dc, icon.left, icon.top, task.icon(), iconWidth_, iconHeight_, 0, nullptr, DI_NORMAL);
  RECT title{cell.left, icon.bottom, cell.right, cell.bottom};
  font_.DrawText(dc, task.title().c_str(), title, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX, true);
}

}  // namespace tasks
