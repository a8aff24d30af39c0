// A font file at one size and rendering quality, with its metrics, advance widths and rendered
// glyphs cached. Measuring reads advances from the font's metrics and renders nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "ce/gdi.h"
#include "gdi/text/face_catalog.h"

namespace ce::gdi {

struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int average_width = 0;
  int max_width = 0;
  int underline_position = 0;  // below the baseline, in pixels
  int underline_thickness = 1;
  int strikeout_position = 0;  // above the baseline
  int height() const { return ascent + descent; }
};

// Coverage 0..255 of width x height pixels; left and top place it relative to the pen position
// on the baseline (top is upwards).
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

struct SizeRequest {
  FaceFile file;
  LONG height = 0;      // LOGFONT rule: negative = character height, positive = cell height
  bool bold = false;    // wanted; emboldened when the file is not bold
  bool italic = false;  // wanted; slanted when the file is not italic
  bool antialiased = true;
  bool operator==(const SizeRequest&) const = default;
};

class SizedFace {
 public:
  // Shared by every font asking the same; null when the file cannot be read.
  static std::shared_ptr<SizedFace> Get(const SizeRequest& request);
  ~SizedFace();

  const FaceMetrics& metrics() const { return metrics_; }
  int Advance(char32_t c);
  // The rendered glyph; the reference stays valid as long as the face.
  const Glyph& Render(char32_t c);

 private:
  struct Impl;
  explicit SizedFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  FaceMetrics metrics_;
  std::mutex mutex_;
  std::vector<int> latin_advances_;  // -1 = not read yet
  std::unordered_map<char32_t, int> other_advances_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

// The next code point of UTF-16 text (a lone surrogate reads as itself).
char32_t NextCodePoint(const char16_t*& p, const char16_t* end);

}  // namespace ce::gdi
