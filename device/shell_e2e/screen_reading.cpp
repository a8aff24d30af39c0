/*
 * Finds a line of text in a screenshot by drawing the same line with GDI and searching for its
 * pixels, and turns the device's window listing into records. Text passes from Render, which crops
 * the drawing to its ink, through FindText, which tries each position from the top left, to
 * MatchesAt, which compares pixels with a small tolerance. No state is kept between calls: each
 * search draws its glyphs afresh and each window lookup fetches a new listing.
 */
#include "screen_reading.h"

#include <cstdlib>
#include <sstream>

#include "standin_look.h"

namespace shell_e2e {
namespace {

// Two tabs in a row give an empty field, so an empty title keeps its column; an empty field after
// the last tab is dropped.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

}  // namespace

std::optional<RECT> ParseRect(const std::string& text) {
  RECT rect{};
  char comma[3] = {};
  std::istringstream in(text);
  in >> rect.left >> comma[0] >> rect.top >> comma[1] >> rect.right >> comma[2] >> rect.bottom;
  // A missing or unreadable number fails the stream, and the commas are checked separately, so
  // "1;2,3,4" is refused. Text after the fourth number is not looked at.
  if (!in || comma[0] != ',' || comma[1] != ',' || comma[2] != ',') return std::nullopt;
  return rect;
}

namespace {

// The line drawn on its background into a bitmap as wide as the image, cropped to its ink.
struct Glyphs {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  int ink_x = 0;  // the first ink pixel of the top row, compared first
};

Glyphs Render(std::u16string_view text, int width, const TextLook& look) {
  // Room for one line with its margin of 4: a height of -24 gives 2 * 24 + 8 = 56 rows.
  const int height = 2 * std::abs(look.height) + 8;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so row 0 in memory is the top row, as the loops
  // below assume.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  Glyphs glyphs;
  if (!dc || !bitmap || !bits) return glyphs;
  HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH background = CreateSolidBrush(look.background);
  FillRect(dc, &all, background);
  DeleteObject(background);
  HFONT font = CreateFont(look.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, look.quality, DEFAULT_PITCH, look.face);
  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.text);
  RECT rect{4, 4, width, height};
  DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, standins::kLineFormat);
  const auto* row = static_cast<const std::uint32_t*>(bits);
  // The bitmap holds a pixel as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
  // taken apart and packed again.
  const auto at = [&](int x, int y) {
    const std::uint32_t p = row[static_cast<std::size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  // The box starts inside out; right stays -1 when nothing was drawn, as for a text of blanks, and
  // the glyphs are then returned empty.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (e2e::Near(at(x, y), look.background)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) {
    glyphs.width = right - left + 1;
    glyphs.height = bottom - top + 1;
    // Cropping guarantees some ink in the top row, so the search for ink_x ends within that row.
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) glyphs.pixels.push_back(at(x, y));
    while (e2e::Near(glyphs.pixels[glyphs.ink_x], look.background)) ++glyphs.ink_x;
  }
  // GDI objects have to be out of the device context before they are deleted, hence the old ones
  // go back first.
  SelectObject(dc, old_font);
  DeleteObject(font);
  SelectObject(dc, old_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return glyphs;
}

// The corner of the box is often background and would match any blank area, so testing an ink
// pixel first rejects most places after one comparison. The background between the strokes has to
// match too.
bool MatchesAt(const e2e::Image& image, const Glyphs& glyphs, int left, int top) {
  if (!e2e::Near(image.At(left + glyphs.ink_x, top), glyphs.pixels[glyphs.ink_x])) return false;
  for (int y = 0; y < glyphs.height; ++y) {
    for (int x = 0; x < glyphs.width; ++x) {
      if (!e2e::Near(image.At(left + x, top + y), glyphs.pixels[static_cast<std::size_t>(y) * glyphs.width + x]))
        return false;
    }
  }
  return true;
}

}  // namespace

std::vector<ListedWindow> ListWindows(e2e::HeadlessDevice& device) {
  std::vector<ListedWindow> windows;
  std::istringstream lines(device.Windows());
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    const auto fields = Fields(line);
    // The columns used are 0 to 2, 4 and 5; a line with any other number of fields, such as one
    // whose title holds a tab, is skipped.
    if (fields.size() != 6) continue;
    const auto rect = ParseRect(fields[5]);
    if (!rect) continue;
    windows.push_back({fields[0], fields[1], fields[2], fields[4] == "yes", *rect});
  }
  return windows;
}

std::optional<ListedWindow> FindWindowListed(e2e::HeadlessDevice& device, const std::string& window_class,
                                             const std::optional<std::string>& title) {
  for (ListedWindow& window : ListWindows(device)) {
    if (window.visible && window.window_class == window_class && (!title || window.title == *title))
      return std::move(window);
  }
  return std::nullopt;
}

TextLook StandInLook(int dpi) {
  TextLook look;
  look.face = standins::kFontFace;
  // Multiplying before dividing keeps the precision: 9 points at 192 DPI give 1728 / 72 = 24,
  // negated to ask for the characters' height.
  look.height = -(standins::kTextPoints * dpi / 72);
  look.text = standins::kText;
  look.background = standins::kBackground;
  return look;
}

std::optional<RECT> FindText(const e2e::Image& image, std::u16string_view text, const TextLook& look) {
  const Glyphs glyphs = Render(text, image.width, look);
  if (glyphs.pixels.empty()) return std::nullopt;
  // The bounds let the glyphs touch the image's edges: 30 pixels of ink in a width of 480 are
  // tried at left 0 to 450.
  for (int top = 0; top + glyphs.height <= image.height; ++top)
    for (int left = 0; left + glyphs.width <= image.width; ++left)
      if (MatchesAt(image, glyphs, left, top)) return RECT{left, top, left + glyphs.width, top + glyphs.height};
  return std::nullopt;
}

bool ShowsStandInLine(const e2e::Image& image, std::u16string_view text, int dpi) {
  return FindText(image, text, StandInLook(dpi)).has_value();
}

int PixelsNear(const e2e::Image& image, const RECT& rect, COLORREF colour) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if (e2e::Near(image.At(x, y), colour)) ++count;
  return count;
}

}  // namespace shell_e2e
