// Owning wrappers for GDI objects and device contexts, and a guard that puts back what a drawing
// function selected into a caller's context.
#pragma once

#include <windows.h>

#include "foundation/handles/unique_handle.h"

namespace foundation {

template <class Object>
struct GdiObjectTraits {
  using Handle = Object;
  static Object Invalid() { return nullptr; }
  static void Close(Object object) { DeleteObject(object); }
};

struct MemoryDCTraits {
  using Handle = HDC;
  static HDC Invalid() { return nullptr; }
  static void Close(HDC dc) { DeleteDC(dc); }
};

struct IconTraits {
  using Handle = HICON;
  static HICON Invalid() { return nullptr; }
  static void Close(HICON icon) { DestroyIcon(icon); }
};

using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueFont = UniqueHandle<GdiObjectTraits<HFONT>>;
using UniqueBitmap = UniqueHandle<GdiObjectTraits<HBITMAP>>;
using UniquePen = UniqueHandle<GdiObjectTraits<HPEN>>;
using UniqueBrush = UniqueHandle<GdiObjectTraits<HBRUSH>>;
using UniqueMemoryDC = UniqueHandle<MemoryDCTraits>;

// The screen's context, or the caller's when one is given; only a context it took is released.
class ScreenDC {
 public:
  explicit ScreenDC(HDC given = nullptr) : dc_(given ? given : ::GetDC(nullptr)), taken_(given == nullptr) {}
  ~ScreenDC() {
    if (taken_ && dc_) ::ReleaseDC(nullptr, dc_);
  }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  bool taken_;
};

// Selects an object into a context and selects the displaced one back when it goes.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~SelectedObject() {
    if (previous_) SelectObject(dc_, previous_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A memory context compatible with `compatible` (null = the screen) with a bitmap selected into it
// for the scope; the bitmap itself is not owned.
class BitmapContext {
 public:
  explicit BitmapContext(HBITMAP bitmap, HDC compatible = nullptr)
      : dc_(CreateCompatibleDC(compatible)), previous_(dc_ && bitmap ? SelectObject(dc_.get(), bitmap) : nullptr) {}
  ~BitmapContext() {
    if (previous_) SelectObject(dc_.get(), previous_);
  }
  BitmapContext(const BitmapContext&) = delete;
  BitmapContext& operator=(const BitmapContext&) = delete;
  HDC get() const { return dc_.get(); }

 private:
  UniqueMemoryDC dc_;
  HGDIOBJ previous_;
};

// (n × dpi + 48) ÷ 96: a length of n pixels at 96 DPI on a screen of `dpi`.
inline int ScalePixels(int n, int dpi) { return (n * dpi + 48) / 96; }

}  // namespace foundation
