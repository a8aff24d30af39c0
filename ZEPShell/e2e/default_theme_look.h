// What the default themes look like on the screen, as the end-to-end tests tell it: the row of
// tiles of the first page, its spacing, and the selected tab.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/e2e/headless_device.h"

namespace default_theme_look {

using ce::testing::e2e::Image;
using ce::testing::e2e::Near;

// The themes' look: tiles of one muted blue, white glyphs, labels and clock on a slate gradient.
inline constexpr COLORREF kTile = RGB(64, 120, 170);
inline constexpr int kHomeButtons = 5;

inline bool IsTile(COLORREF c) { return Near(c, kTile, 10); }
inline bool IsWhite(COLORREF c) { return GetRValue(c) > 225 && GetGValue(c) > 225 && GetBValue(c) > 225; }

// The row of buttons: the tiles' horizontal extents in the band where tile colour first shows
// below `top`, left to right. Tiles stand apart, so each run of columns is one tile.
struct TileRow {
  int top = -1;
  int bottom = -1;
  std::vector<std::pair<int, int>> spans;
};

inline TileRow FindTileRow(const Image& shot, int top, int bottom) {
  TileRow row;
  for (int y = top; y < bottom && row.top < 0; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) {
        row.top = y;
        break;
      }
    }
  }
  if (row.top < 0) return row;
  std::vector<bool> column(static_cast<std::size_t>(shot.width), false);
  row.bottom = row.top;
  for (int y = row.top; y < bottom; ++y) {
    bool any = false;
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) {
        column[static_cast<std::size_t>(x)] = true;
        any = true;
      }
    }
    if (!any) break;
    row.bottom = y + 1;
  }
  for (int x = 0; x < shot.width;) {
    if (!column[static_cast<std::size_t>(x)]) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < shot.width && column[static_cast<std::size_t>(x)]) ++x;
    row.spans.emplace_back(start, x);
  }
  return row;
}

// The room left of the first tile, between each two and right of the last, left to right.
inline std::vector<int> Spacing(const TileRow& row, int width) {
  std::vector<int> room;
  int previousEnd = 0;
  for (const auto& [start, end] : row.spans) {
    room.push_back(start - previousEnd);
    previousEnd = end;
  }
  room.push_back(width - previousEnd);
  return room;
}

inline std::string Listed(const std::vector<int>& numbers) {
  std::string text;
  for (const int n : numbers) text += std::to_string(n) + " ";
  return text;
}

// The tiles stand evenly: every gap between two and both margins within a pixel of each other.
inline ::testing::AssertionResult EvenlySpread(const Image& shot, int taskBar) {
  const TileRow row = FindTileRow(shot, taskBar, shot.height * 3 / 4);
  const std::vector<int> room = Spacing(row, shot.width);
  const auto [least, most] = std::minmax_element(room.begin(), room.end());
  if (row.spans.size() == kHomeButtons && *most - *least <= 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << row.spans.size() << " tiles, margins and gaps " << Listed(room);
}

inline bool AnyWhite(const Image& shot, int left, int top, int right, int bottom) {
  for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
      if (IsWhite(shot.At(x, y))) return true;
    }
  }
  return false;
}

// A row near the bottom where the selected tab's highlight fills most of the left half and no
// tile colour shows in the right half: the first of the two tabs is selected.
inline bool ShowsFirstTabSelected(const Image& shot, int from) {
  const int half = shot.width / 2;
  for (int y = from; y < shot.height; ++y) {
    int left = 0;
    int right = 0;
    for (int x = 0; x < shot.width; ++x) {
      if (IsTile(shot.At(x, y))) ++(x < half ? left : right);
    }
    if (left > half / 2 && right == 0) return true;
  }
  return false;
}

// What a person sees of the first page: the clock's white figures above a row of five tiles
// spread over the screen's width, the tabs below.
inline bool ShowsHomePage(const Image& shot, int taskBar) {
  if (shot.Empty()) return false;
  const TileRow row = FindTileRow(shot, taskBar, shot.height * 3 / 4);
  if (row.spans.size() != kHomeButtons) return false;
  const int tile = row.spans.front().second - row.spans.front().first;
  if (row.bottom - row.top < tile * 3 / 4) return false;
  // Spread: the last tile ends in the last fifth of the width.
  if (row.spans.back().second < shot.width * 4 / 5) return false;
  return AnyWhite(shot, 0, taskBar, shot.width, row.top) && ShowsFirstTabSelected(shot, row.bottom + tile / 2);
}

inline std::optional<std::pair<int, int>> FirstTileCentre(const Image& shot, int taskBar) {
  const TileRow row = FindTileRow(shot, taskBar, shot.height * 3 / 4);
  if (row.spans.empty()) return std::nullopt;
  return std::pair{(row.spans.front().first + row.spans.front().second) / 2, (row.top + row.bottom) / 2};
}

}  // namespace default_theme_look
