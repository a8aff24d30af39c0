// DibImage: the bitmap picture of the system. A GDI bitmap, usually a 24-bit device-independent
// section whose pixels the program reaches, with an optional 8-bit alpha plane or one constant
// alpha, and a colour key. It loads targa and icon files with its own readers and everything else
// through the imaging factory, and draws itself opaque, keyed or alpha-blended, also stretched.
#pragma once

#include <vector>

#include <windows.h>

// Magenta: the colour left out by transparent drawing of a picture without alpha.
inline constexpr COLORREF kDibColorKey = 0xFF00FF;

class DibImage {
 public:
  explicit DibImage(bool owns = true);
  // Loads `path` at scale 1.0 as a plain bitmap.
  DibImage(LPCWSTR path, bool owns);
  DibImage(const DibImage&) = delete;
  DibImage& operator=(const DibImage& other);
  ~DibImage();

  // Whether files the imaging factory decodes as PNG keep their transparency as the alpha plane.
  // On by default; a program whose pictures must always land on magenta turns it off at start.
  static void SetPngAlphaKept(bool kept);
  static bool IsPngAlphaKept();

  bool IsLoaded() const { return bitmap != nullptr; }
  int Width() const { return bitmapInfo.bmWidth; }
  int Height() const { return bitmapInfo.bmHeight; }
  // Deletes bitmap and alpha plane whatever `owns` says; clears the description and has alpha.
  void Free();

  // A new bottom-up section (asSection) or device bitmap of that depth; drops the alpha plane.
  bool Create(int width, int height, int bitsPerPixel, bool asSection);
  // A new plane of width × height, all transparent; has alpha on.
  BYTE* CreateAlpha();
  void SetConstantAlpha(BYTE value);
  // The picture becomes a copy of `source` (same size and depth, a section when it is one).
  void CopyBitmap(HBITMAP source);
  // Deep copy of the picture, has alpha, plane and constant alpha. `dc` null = a temporary one.
  void CopyFrom(const DibImage& other, HDC dc = nullptr);

  // Painting into the picture.
  void Fill(COLORREF color);
  void FillRect(int left, int top, int right, int bottom, COLORREF color);
  void SetPixel(int x, int y, COLORREF color);
  void DrawRectangle(COLORREF penColor, COLORREF brushColor, const RECT* rect = nullptr);

  // Drawing the picture: opaque, with the colour key, or blended through the alpha when it has
  // alpha and `transparent` is set.
  void Draw(HDC dc, int x, int y, bool transparent) const;
  void DrawPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, bool transparent) const;
  // The source rectangle scaled into the destination; -1 source sizes are the picture's.
  void DrawStretched(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, bool transparent) const;

  // Replaces the picture with the file's; ".tga" and ".ico" (anywhere in the path, any case) by
  // the image's own readers, everything else by the imaging factory. True when loaded.
  bool Load(LPCWSTR path, double scale = 1.0, bool asSection = false);
  // Replaces the picture with bitmap resource `id` of `module` (null = the program). With
  // `scaleByDpi` it is stretched to width × horizontal DPI ÷ 96 and height × vertical DPI ÷ 96,
  // each rounded up; scaled or `asSection`, it becomes a 24-bit section. False, and empty, when
  // the resource is missing or the section cannot be made.
  bool LoadResource(UINT id, bool scaleByDpi = false, HINSTANCE module = nullptr, bool asSection = false);
  // Scales picture and plane by `factor` (nothing for 1.0).
  void Scale(double factor);

  // The alpha of picture pixel (x, y) (rows from the top); the constant alpha without a plane.
  BYTE AlphaAt(int x, int y) const;

  HBITMAP bitmap = nullptr;
  BITMAP bitmapInfo{};
  COLORREF colorKey = kDibColorKey;
  bool owns = true;
  bool hasAlpha = false;
  BYTE constantAlpha = 255;
  // Width × height bytes, rows bottom-up like the section's; empty when there is no plane.
  std::vector<BYTE> alphaPlane;

 private:
  void ReadDescription();
  bool LoadThroughFactory(LPCWSTR path, bool pngAlpha, bool asSection);
  bool AdoptPixels(int width, int height, const std::vector<BYTE>& bgra, bool withAlpha);
  void BlendPart(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY) const;
  void BlendStretched(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight) const;
};
