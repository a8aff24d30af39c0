// Font: the one text style of the system. It holds the description (face, size, style bits,
// colours, ClearType) and the system font made from it by Create; it measures text and draws it
// with an optional drop shadow or outline.
#pragma once

#include <windows.h>

#include "foundation/handles/gdi_handles.h"

// Style bits.
inline constexpr int kFontBold = 0x01;
inline constexpr int kFontItalic = 0x02;
inline constexpr int kFontUnderline = 0x04;
inline constexpr int kFontStrikeOut = 0x08;
inline constexpr int kFontDropShadow = 0x10;
inline constexpr int kFontOutline = 0x20;

// The face holds at most this many characters and a terminator.
inline constexpr int kFontFaceCapacity = 32;

class Font {
 public:
  Font() = default;
  Font(const Font& other) { CopyFrom(other); }
  Font& operator=(const Font& other);
  ~Font() = default;

  // Makes the system font: size > 0 is in points of a 96 DPI screen scaled to the context's
  // vertical DPI (with 3 added), size <= 0 is the character height itself (0 = default). A face
  // the system lacks falls back to "Tahoma" once; the face field keeps the requested name. On
  // failure face, size and style are emptied. `dc` null = the screen's context.
  bool Create(LPCWSTR face, int size, int style, int clearType, HDC dc = nullptr);
  // Creates the font again with a new style; nothing without a handle.
  void Recreate(int style);
  // The copy constructor's work: this font's description from `other`, then Create.
  void CopyFrom(const Font& other);

  // Copies the face cut to capacity - 1 characters and terminated; the copied length.
  int GetFaceName(WCHAR* buffer, int capacity) const;
  // The text's size with the font on the screen plus the shadow, outline and side margins; false
  // without a handle.
  bool GetTextExtent(LPCWSTR text, SIZE& size) const;
  // Draws the text with its shadow or outline; with DT_CALCRECT the computed rectangle grows by
  // the shadow, outline and italic margins.
  void DrawText(HDC dc, LPCWSTR text, RECT& rect, UINT format, bool transparent) const;

  HFONT GetHandle() const { return handle_.get(); }

  int size = 0;
  int style = 0;
  int shadowDx = 1;
  int shadowDy = 1;
  COLORREF textColor = 0;
  COLORREF shadowColor = 0;
  int clearType = 0;
  WCHAR face[kFontFaceCapacity] = {};

 private:
  foundation::UniqueFont handle_;
};
