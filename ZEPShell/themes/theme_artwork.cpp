/*
 * Draws the theme pictures from shapes given as inside-or-outside tests and writes them as Targa
 * files. The drawing functions pair shapes with colours as layers, Paint samples each shape at
 * every pixel and blends the layers, and WriteTarga puts a header before the finished pixels.
 * Shapes use fractions of the picture instead of pixels, so one definition serves all sizes.
 * Colours stay unmultiplied by their alpha from the first layer to the file.
 */
#include "themes/theme_artwork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include "foundation/files/file_system.h"
#include "foundation/files/replacing_file.h"

namespace {

// Shapes in tile units: (0, 0) top left, (1, 1) bottom right.
using Shape = std::function<bool(double x, double y)>;

// The left and top edges belong to the box, the right and bottom do not, so boxes that touch share
// no point.
bool InBox(double x, double y, double l, double t, double r, double b) { return x >= l && x < r && y >= t && y < b; }

bool InCircle(double x, double y, double cx, double cy, double radius) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < radius * radius;
}

// The point is pulled to the nearest spot of the box shrunk by the radius, and must lie within the
// radius of it; this only cuts the corners. With corner (0.22, 0.28) and radius 0.03, (0.23, 0.29)
// is 0.028 from (0.25, 0.31) and inside, while (0.221, 0.281) is 0.041 away and outside. The box
// must be at least two radii wide and high, or the clamp limits cross. The 1e-9 keeps points on
// the straight edges inside.
bool InRoundedBox(double x, double y, double l, double t, double r, double b, double radius) {
  if (!InBox(x, y, l, t, r, b)) return false;
  const double cx = std::clamp(x, l + radius, r - radius);
  const double cy = std::clamp(y, t + radius, b - radius);
  return InCircle(x, y, cx, cy, radius + 1e-9);
}

// Left of each edge of a clockwise triangle.
bool InTriangle(double x, double y, std::array<double, 6> p) {
  // Takes the indexes of two corners' x values, with y next to each. As y grows downward, corners
  // listed clockwise on the screen give 0 or more for inside points; listed the other way, the
  // inside would be refused.
  auto side = [&](int a, int b) {
    return (p[b] - p[a]) * (y - p[a + 1]) - (p[b + 1] - p[a + 1]) * (x - p[a]) >= 0;
  };
  return side(0, 2) && side(2, 4) && side(4, 0);
}

bool InFrame(double x, double y, double l, double t, double r, double b, double w) {
  return InBox(x, y, l, t, r, b) && !InBox(x, y, l + w, t + w, r - w, b - w);
}

Shape GlyphShape(Glyph glyph) {
  switch (glyph) {
    case Glyph::kFolder:
      return [](double x, double y) {
        return InRoundedBox(x, y, 0.22, 0.36, 0.78, 0.74, 0.04) || InRoundedBox(x, y, 0.22, 0.28, 0.46, 0.40, 0.03);
      };
    case Glyph::kSliders:
      return [](double x, double y) {
        // Each row holds the bar's height and the knob's place along it. The rows are 0.17 apart
        // and the knobs 0.13 across, so they stay separate.
        constexpr std::array<std::array<double, 2>, 3> rows = {{{0.33, 0.40}, {0.50, 0.62}, {0.67, 0.34}}};
        for (const auto& [row, knob] : rows) {
          if (InBox(x, y, 0.24, row - 0.025, 0.76, row + 0.025) || InCircle(x, y, knob, row, 0.065)) return true;
        }
        return false;
      };
    case Glyph::kWindows:
      return [](double x, double y) {
        return InFrame(x, y, 0.34, 0.24, 0.76, 0.58, 0.05) || InRoundedBox(x, y, 0.24, 0.42, 0.64, 0.76, 0.03);
      };
    case Glyph::kPalette:
      return [](double x, double y) {
        return InCircle(x, y, 0.37, 0.37, 0.105) || InCircle(x, y, 0.63, 0.37, 0.105) ||
               InCircle(x, y, 0.37, 0.63, 0.105) || InCircle(x, y, 0.63, 0.63, 0.105);
      };
    case Glyph::kArrowRight:
      return [](double x, double y) {
        return InBox(x, y, 0.26, 0.46, 0.58, 0.54) || InTriangle(x, y, {0.54, 0.30, 0.76, 0.50, 0.54, 0.70});
      };
    case Glyph::kArrowLeft:
      return [](double x, double y) {
        // The right arrow mirrored at x = 0.5, with its corners listed from the bottom so that
        // they still run clockwise.
        return InBox(x, y, 0.42, 0.46, 0.74, 0.54) || InTriangle(x, y, {0.46, 0.70, 0.24, 0.50, 0.46, 0.30});
      };
    case Glyph::kHouse:
      return [](double x, double y) {
        const bool roof = InTriangle(x, y, {0.18, 0.50, 0.50, 0.20, 0.82, 0.50});
        // The door is cut from the body alone. The body starts at 0.48, above the roof's base at
        // 0.50, so no gap shows between them.
        const bool body = InBox(x, y, 0.28, 0.48, 0.72, 0.80) && !InBox(x, y, 0.44, 0.60, 0.56, 0.80);
        return roof || body;
      };
    case Glyph::kDots:
      return [](double x, double y) {
        for (double cy : {0.28, 0.50, 0.72}) {
          for (double cx : {0.28, 0.50, 0.72}) {
            if (InCircle(x, y, cx, cy, 0.075)) return true;
          }
        }
        return false;
      };
  }
  // A value outside the enumeration draws nothing, so a tile would show its ground alone.
  return [](double, double) { return false; };
}

// The share of the pixel's 4 x 4 sample points inside the shape: smooth edges at any size.
double Coverage(const Shape& shape, int px, int py, double width, double height) {
  constexpr int kSamples = 4;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel. Six of the 16 inside give 0.375,
      // which an opaque colour stores as alpha 96.
      const double x = (px + (sx + 0.5) / kSamples) / width;
      const double y = (py + (sy + 0.5) / kSamples) / height;
      if (shape(x, y)) ++inside;
    }
  }
  return static_cast<double>(inside) / (kSamples * kSamples);
}

// Colours run from 0 to 255 and alpha from 0 to 1; a fresh value is fully clear.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

Rgba Over(Rgba top, Rgba under) {
  const double a = top.a + under.a * (1 - top.a);
  // Avoids dividing by zero where both layers are clear.
  if (a <= 0) return {};
  // Weights each colour by its visible share: 250 at half alpha over an opaque 64 gives 157. Over
  // a clear pixel the top colour stays 250, so edges get no dark fringe.
  auto mix = [&](double t, double u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

Rgba Color(COLORREF color, double alpha) {
  return {static_cast<double>(GetRValue(color)), static_cast<double>(GetGValue(color)),
          static_cast<double>(GetBValue(color)), alpha};
}

// Layers painted bottom first, each a shape in one colour.
Picture Paint(int width, int height, std::initializer_list<std::pair<Shape, Rgba>> layers) {
  Picture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::uint8_t* out = picture.bgra.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, out += 4) {
      Rgba pixel;
      for (const auto& [shape, color] : layers) {
        const double cover = Coverage(shape, x, y, width, height);
        if (cover > 0) pixel = Over({color.r, color.g, color.b, color.a * cover}, pixel);
      }
      // Blue comes first, the order in which Targa stores pixels, so WriteTarga can append the
      // buffer as it is.
      out[0] = static_cast<std::uint8_t>(std::lround(pixel.b));
      out[1] = static_cast<std::uint8_t>(std::lround(pixel.g));
      out[2] = static_cast<std::uint8_t>(std::lround(pixel.r));
      out[3] = static_cast<std::uint8_t>(std::lround(pixel.a * 255));
    }
  }
  return picture;
}

// 300 becomes 0x2C, 0x01. Sizes above 65535 would lose their upper bits.
void PutLittle16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

Picture DrawTile(Glyph glyph, int size, COLORREF tile, COLORREF ink) {
  const Shape ground = [](double x, double y) {
    // At 40 pixels the ground starts at 0.8 pixel, so halfway down the side the first pixel has 4
    // of 16 samples inside and alpha 64, and the next is opaque.
    return InRoundedBox(x, y, kTileEdge, kTileEdge, 1.0 - kTileEdge, 1.0 - kTileEdge, 0.2);
  };
  return Paint(size, size, {{ground, Color(tile, 1.0)}, {GlyphShape(glyph), Color(ink, 1.0)}});
}

Picture DrawGlyph(Glyph glyph, int size, COLORREF ink, std::uint8_t alpha) {
  return Paint(size, size, {{GlyphShape(glyph), Color(ink, alpha / 255.0)}});
}

Picture DrawBlock(int width, int height, COLORREF color, std::uint8_t alpha, bool rounded) {
  // Measured in heights across, so that the corners stay round on a long block.
  const double right = static_cast<double>(width) / height;
  const Shape block = [=](double x, double y) {
    // A 200 x 40 block is 5 heights long, and its corners measure 10 pixels both ways. A rounded
    // block needs a width of at least 0.62 of its height for the corners to fit.
    return !rounded || InRoundedBox(x * right, y, 0.06, 0.1, right - 0.06, 0.9, 0.25);
  };
  return Paint(width, height, {{block, Color(color, alpha / 255.0)}});
}

bool WriteTarga(const std::u16string& path, const Picture& picture) {
  // The first 12 of the header's 18 bytes: no identification text, no colour map, uncompressed
  // true colour, origin at 0.
  std::vector<std::uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  PutLittle16(bytes, picture.width);
  PutLittle16(bytes, picture.height);
  bytes.push_back(32);
  bytes.push_back(0x28);  // eight alpha bits, rows from the top
  bytes.insert(bytes.end(), picture.bgra.begin(), picture.bgra.end());

  const std::size_t slash = path.rfind(u'\\');
  // A file directly in the root has its only backslash at 0 and needs no folder. The folder's
  // result is not checked; the caller learns only whether the file was written.
  if (slash != std::u16string::npos && slash > 0) CreateFolderPath(path.substr(0, slash));
  return foundation::ReplaceFileContents(path, std::as_bytes(std::span(bytes)));
}
