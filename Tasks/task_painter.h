// Drawing the grid: the darkened picture of the screen beneath, then each entry's cell with its
// icon and title, the selected one on a rounded frame. Everything is drawn off screen first and
// copied to the window.
#pragma once

#include <windows.h>

#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "task_grid.h"
#include "task_list.h"
#include "task_look.h"

namespace tasks {

class TaskPainter {
 public:
  // Makes the background picture, the off-screen surface and the title font for a window of
  // this size.
  TaskPainter(int width, int height, int dpiY);
  ~TaskPainter();
  TaskPainter(const TaskPainter&) = delete;
  TaskPainter& operator=(const TaskPainter&) = delete;

  // Paints `paint` (window coordinates) of the grid into the window's context and stores each
  // entry's cell. The first paint lays the background over what the window shows (the screen
  // beneath it) and keeps the result as the background from then on.
  void Paint(HDC windowDC, const RECT& paint, TaskList& list, int selected, const GridLayout& layout);

  // Where the entry's icon stands in its cell.
  RECT IconRect(const RECT& cell) const;

 private:
  void TakeBackground(HDC windowDC, const RECT& paint);
  void DrawEntry(HDC dc, const RunningTask& task, const RECT& cell, bool selected) const;

  int width_;
  int height_;
  int dpiY_;
  int iconWidth_;
  int iconHeight_;
  DibImage background_;
  bool backgroundTaken_ = false;
  DibImage offscreen_;
  foundation::UniqueMemoryDC offscreenDC_;
  HGDIOBJ offscreenPrevious_ = nullptr;
  Font font_;
  foundation::UniqueBrush selectionFill_;
  foundation::UniquePen selectionOutline_;
};

}  // namespace tasks
