// Drawing: device contexts, bitmaps and DIB sections, pens, brushes, regions, blits, shapes,
// fonts and text, icons. Colours are COLORREF 0x00BBGGRR; the screen and window surfaces are RGB565.
#pragma once

#include "ce/types.h"

// Declares the drawing interface: colour packing, the records and constants that describe drawing
// objects, and the calls that use them. Work centres on a device context: a caller creates a pen,
// brush, font or bitmap, selects it into the context, draws, selects the previous object back and
// only then deletes its own. Modes, colours, origin and clip region stay in the context between
// calls, so code that borrows one brackets its changes with SaveDC and RestoreDC. Off-screen
// drawing selects a bitmap into a memory context and blits from there.
inline constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
// Red is the lowest byte: RGB(0x12, 0x34, 0x56) is 0x00563412, and this returns 0x12. RGBQUAD puts
// blue first, so the two layouts cannot be copied onto each other.
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// RGB leaves the top byte zero and so cannot produce this value. Compare the whole COLORREF before
// taking it apart, since its three channels read as plain white.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Object kinds (GetObjectType) and stock objects.
inline constexpr DWORD OBJ_PEN = 1;
inline constexpr DWORD OBJ_BRUSH = 2;
inline constexpr DWORD OBJ_DC = 3;
inline constexpr DWORD OBJ_FONT = 6;
inline constexpr DWORD OBJ_BITMAP = 7;
inline constexpr DWORD OBJ_REGION = 8;
// A memory context has a kind of its own, so a test for any device context must accept OBJ_DC as
// well.
inline constexpr DWORD OBJ_MEMDC = 10;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int LTGRAY_BRUSH = 1;
inline constexpr int GRAY_BRUSH = 2;
inline constexpr int DKGRAY_BRUSH = 3;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;
inline constexpr int DEFAULT_PALETTE = 15;

// Pens and brushes.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;
inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;
inline constexpr UINT BS_PATTERN = 3;

// Only the x of lopnWidth is the pen's width; y is not used.
struct LOGPEN { UINT lopnStyle; POINT lopnWidth; COLORREF lopnColor; };
// For BS_PATTERN, lbHatch carries the bitmap handle, which is why it is as wide as a pointer;
// lbColor then has no meaning.
struct LOGBRUSH { UINT lbStyle; COLORREF lbColor; LONG_PTR lbHatch; };

// Bitmaps and DIBs.
inline constexpr DWORD BI_RGB = 0;
// Three DWORD masks follow the header and place the channels. RGB565 needs them (0xF800, 0x07E0,
// 0x001F), because 16-bit BI_RGB means five bits for each channel.
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  // Bytes from one row to the next, padding included. DIB rows are padded to 4 bytes: 3 pixels of
  // 16 bits take 6 bytes but advance by 8, so step by this and not by width times pixel size.
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};
struct BITMAPINFOHEADER {
  // Set to sizeof(BITMAPINFOHEADER) before the record is passed on; it also tells where the colour
  // table or the masks begin.
  DWORD biSize;
  LONG biWidth;
  // Positive means the first row in memory is the bottom one; negative means rows run from the
  // top. Take the absolute value before using it as a size.
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  // Zero means the full table for the bit depth, such as 256 entries at 8 bits, not an empty one.
  DWORD biClrUsed;
  DWORD biClrImportant;
};
struct RGBQUAD { BYTE rgbBlue; BYTE rgbGreen; BYTE rgbRed; BYTE rgbReserved; };
// The colour table (or, for BI_BITFIELDS, the three DWORD masks) follows the header.
struct BITMAPINFO { BITMAPINFOHEADER bmiHeader; RGBQUAD bmiColors[3]; };
// Starts with a BITMAP, so GetObject can fill either record for a DIB section; the size passed
// selects how much is wanted.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// Raster operations.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
// The third byte of each code is a truth table over pattern 0xF0, source 0xCC and destination
// 0xAA. SRCPAINT is 0xCC | 0xAA = 0xEE and SRCAND is 0xCC & 0xAA = 0x88. Codes that involve no
// source, such as PATCOPY and DSTINVERT, are the ones suited to PatBlt.
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

// AlphaBlend.
inline constexpr BYTE AC_SRC_OVER = 0x00;
// Uses the alpha of each source pixel, whose colour channels must already be multiplied by it;
// otherwise translucent edges come out too bright.
inline constexpr BYTE AC_SRC_ALPHA = 0x01;
// SourceConstantAlpha scales the whole source: 255 leaves it at full strength and 0 makes it
// invisible, also when AC_SRC_ALPHA is set.
struct BLENDFUNCTION { BYTE BlendOp; BYTE BlendFlags; BYTE SourceConstantAlpha; BYTE AlphaFormat; };

// GradientFill.
using COLOR16 = USHORT;
// Channels are 16 bits wide with the level in the high byte, so a level of 0xFF is written 0xFF00;
// an unshifted 0xFF is almost black.
struct TRIVERTEX { LONG x; LONG y; COLOR16 Red; COLOR16 Green; COLOR16 Blue; COLOR16 Alpha; };
// Both members are indexes into the vertex array given to GradientFill, not coordinates.
struct GRADIENT_RECT { ULONG UpperLeft; ULONG LowerRight; };
inline constexpr ULONG GRADIENT_FILL_RECT_H = 0;
inline constexpr ULONG GRADIENT_FILL_RECT_V = 1;

// Modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_RIGHT = 2;
// Contains the TA_RIGHT bit (6 is 4 | 2), so testing that bit alone also matches centred text;
// compare (align & TA_CENTER) with the wanted value. TA_BASELINE (24) contains TA_BOTTOM (8) in
// the same way.
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

// Regions.
inline constexpr int ERROR = 0;
// An empty region is a valid result; only ERROR (0) reports failure.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
// The one mode where operand order matters: it keeps the part of the first region outside the
// second.
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// Device capabilities.
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// System colours (a Windows Mobile default scheme).
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
// Windows CE has its own meaning for 25 and 26. Desktop Windows uses 26 for another colour, so
// these indexes do not carry over.
inline constexpr int COLOR_STATIC = 25;
inline constexpr int COLOR_STATICTEXT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE;
inline constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
inline constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;

// Fonts.
inline constexpr int LF_FACESIZE = 32;
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;
inline constexpr BYTE CLEARTYPE_COMPAT_QUALITY = 6;
inline constexpr BYTE DEFAULT_PITCH = 0;
inline constexpr BYTE FIXED_PITCH = 1;
inline constexpr BYTE VARIABLE_PITCH = 2;
inline constexpr BYTE FF_DONTCARE = 0x00;
// Families use the high four bits and pitches the low two, so both share lfPitchAndFamily:
// VARIABLE_PITCH | FF_SWISS is 0x22.
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr DWORD TRUETYPE_FONTTYPE = 4;

struct LOGFONT {
  // Negative asks for a character height, positive for a cell height that includes internal
  // leading, and 0 for a default. Ten points at 96 dots per inch is 10 * 96 / 72, about 13, passed
  // as -13.
  LONG lfHeight;
  LONG lfWidth;
  // In tenths of a degree, counter-clockwise: 900 turns the text by a quarter.
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  // The 32 characters include the terminating zero, which leaves 31 for the name.
  WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONT = LOGFONT*;

struct TEXTMETRIC {
  // The sum of ascent and descent. Internal leading is already inside it; external leading is not
  // and must be added for line spacing.
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  // The lowest bit reads the opposite way from LOGFONT's FIXED_PITCH: when set here, the font has
  // variable pitch.
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
using LPTEXTMETRIC = TEXTMETRIC*;
using ENUMLOGFONT = LOGFONT;
using FONTENUMPROC = int (*)(const LOGFONT*, const TEXTMETRIC*, DWORD font_type, LPARAM param);

// DrawText and ExtTextOut.
inline constexpr UINT DT_TOP = 0x0;
inline constexpr UINT DT_LEFT = 0x0;
inline constexpr UINT DT_CENTER = 0x1;
inline constexpr UINT DT_RIGHT = 0x2;
// Takes effect only together with DT_SINGLELINE, as does DT_BOTTOM.
inline constexpr UINT DT_VCENTER = 0x4;
inline constexpr UINT DT_BOTTOM = 0x8;
inline constexpr UINT DT_WORDBREAK = 0x10;
inline constexpr UINT DT_SINGLELINE = 0x20;
inline constexpr UINT DT_EXPANDTABS = 0x40;
inline constexpr UINT DT_TABSTOP = 0x80;
inline constexpr UINT DT_NOCLIP = 0x100;
inline constexpr UINT DT_EXTERNALLEADING = 0x200;
// Measures without drawing and writes the needed size back into the rectangle, so pass a copy if
// the original is still needed.
inline constexpr UINT DT_CALCRECT = 0x400;
// Without this flag an ampersand is swallowed and underlines the next character, which spoils
// names or file paths shown as text.
inline constexpr UINT DT_NOPREFIX = 0x800;
inline constexpr UINT DT_INTERNAL = 0x1000;
inline constexpr UINT DT_EDITCONTROL = 0x2000;
inline constexpr UINT DT_END_ELLIPSIS = 0x8000;
inline constexpr UINT ETO_OPAQUE = 0x2;
inline constexpr UINT ETO_CLIPPED = 0x4;

// Icons.
struct ICONINFO { BOOL fIcon; DWORD xHotspot; DWORD yHotspot; HBITMAP hbmMask; HBITMAP hbmColor; };
using PICONINFO = ICONINFO*;
inline constexpr UINT DI_MASK = 0x1;
inline constexpr UINT DI_IMAGE = 0x2;
inline constexpr UINT DI_NORMAL = 0x3;

extern "C" {
// Device contexts.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
int SaveDC(HDC dc);
// A negative number counts back from the latest save, so -1 undoes the last SaveDC; a positive one
// is a value SaveDC returned, and later saves are dropped with it.
BOOL RestoreDC(HDC dc, int saved);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// one or the context. For a region the result is a region kind, not a handle.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);
int GetDeviceCaps(HDC dc, int index);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);

// Bitmaps.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// The format follows the bitmap selected in the context. A fresh memory context holds a monochrome
// one, so pass the screen or window context to get colour.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// The pixels behind bits belong to the bitmap and go away with it, so the pointer must not be
// freed or used after DeleteObject.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
              UINT usage);

// Pens, brushes, colours.
HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
DWORD GetSysColor(int index);
// The system owns this brush; unlike one from CreateSolidBrush, it is not the caller's to delete.
HBRUSH GetSysColorBrush(int index);

// Regions and clipping.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The destination must already be a valid region, because its content is replaced and no new
// handle is made. It may also be one of the operands.
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int OffsetRgn(HRGN region, int dx, int dy);
// The context takes a copy, so the caller still owns the region and deletes it. NULL removes the
// clip region.
int SelectClipRgn(HDC dc, HRGN region);
// Can only shrink the clip area; to widen it again, restore a saved state or select another
// region.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT box);
int GetClipRgn(HDC dc, HRGN region);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);

// Blits and fills.
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                int sheight, DWORD rop);
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL TransparentImage(HDC dest, int x, int y, int width, int height, HANDLE source, int sx, int sy,
                      int swidth, int sheight, COLORREF key);
BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                    int sheight, UINT key);
BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int swidth,
                int sheight, BLENDFUNCTION blend);
BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertex_count, void* mesh, ULONG mesh_count, ULONG mode);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// Inverts pixels, so a second call with the same rectangle erases the first.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);

// Shapes.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Leaves out the end point but moves the current position there, so chained segments do not draw
// their joints twice.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int corner_width, int corner_height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);

// Fonts and text.
HFONT CreateFontIndirect(const LOGFONT* font);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strike_out, DWORD charset, DWORD out_precision,
                 DWORD clip_precision, DWORD quality, DWORD pitch_and_family, LPCWSTR face);
// The callback keeps the listing going with a nonzero return and ends it with 0.
int EnumFontFamilies(HDC dc, LPCWSTR family, FONTENUMPROC callback, LPARAM param);
BOOL GetTextMetrics(HDC dc, LPTEXTMETRIC metrics);
BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int length, LPSIZE size);
BOOL GetTextExtentExPoint(HDC dc, LPCWSTR text, int length, int max_extent, LPINT fit, LPINT dx,
                          LPSIZE size);
// Both ends are included, so the array needs last - first + 1 entries: 95 for characters 32 to
// 126.
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, LPINT widths);
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length,
                const int* dx);
int DrawText(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format);

// Icons.
HICON CreateIconIndirect(PICONINFO info);
// The mask and colour bitmaps it hands back are new ones that the caller must delete, or each call
// leaks two.
BOOL GetIconInfo(HICON icon, PICONINFO info);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker_brush,
                UINT flags);
}
