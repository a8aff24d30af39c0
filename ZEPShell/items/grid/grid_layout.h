// The geometry of a grid: how many cells rows and columns give, where a cell lies in the content,
// how a picture fits a cell and where labels go. Pure arithmetic, bounded against hostile records.
#pragma once

#include <cstdint>

#include <windows.h>

// Far more than a screen shows; records and the dialog are held to these.
inline constexpr std::int32_t kMaxGridRows = 100;
inline constexpr std::int32_t kMaxGridColumns = 100;
inline constexpr std::int32_t kMaxGridCellSize = 1024;

// `value` held to 1..`cap`.
std::int32_t ClampGridDimension(std::int32_t value, std::int32_t cap);

// The cells of a rows x columns table; the last position holds the delete button when it is shown.
int GridCellCount(std::int32_t rows, std::int32_t columns, bool deleteIcon);

// Cell `index`'s rectangle in content coordinates.
RECT GridCellRect(int index, int columns, int cellWidth, int cellHeight);

// A custom picture's drawn size in a cell: its own when it fits and is not pressed, else scaled
// to fit keeping its proportions, a pressed one shrunk to 5/6.
SIZE FitGridPicture(int width, int height, int cellWidth, int cellHeight, bool pressed);

// The part of a contact picture that is stretched over the whole cell.
RECT ContactPictureSource(int width, int height, int cellWidth, int cellHeight);

// The top of a picture of height `h` in a cell starting at `cellTop`.
int GridPictureTop(int cellTop, int cellHeight, int h, bool manualAlignment, int verticalPosition);

// Where a label of `textHeight` goes by text position (0 top, 1 bottom, 2 centre), the picture
// drawn at `pictureTop` with height `pictureHeight`; `gap` is the scaled 13 pixels.
int GridLabelTop(int textPosition, const RECT& cell, int pictureTop, int pictureHeight, int textHeight, int gap,
                 bool manualAlignment, int verticalPosition);

// The rectangle a grid of content size `content` takes in `area` by docking (0 floating, 1 left,
// 2 bottom, 3 right, 4 top): clipped to the area, at least one cell across its docked side.
RECT DockGridRect(const RECT& current, SIZE content, SIZE cell, const RECT& area, std::int32_t docking);

// `r` moved by (dx, dy).
RECT Shifted(const RECT& r, LONG dx, LONG dy);

// The scroll offset held within 0..content - view.
int ClampGridScroll(int offset, int content, int view);
