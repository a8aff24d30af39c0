// DibImage: loading bitmap resources.
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/read_picture.h"

namespace {

// n pixels at 96 DPI on a screen of `dpi`, rounded up.
int ScaleUp(int n, int dpi) { return static_cast<int>((static_cast<std::int64_t>(n) * dpi + 95) / 96); }

}  // namespace

// Empties the image first, so a failed load leaves nothing of the old picture. A plain load keeps
// the loaded bitmap itself; scaling or `asSection` stretches its pixels into a new 24-bit bitmap
// instead, and the loaded one is freed on return.
bool DibImage::LoadResource(UINT id, bool scaleByDpi, HINSTANCE module, bool asSection) {
  Free();
  foundation::UniqueBitmap loaded(
      LoadBitmap(module ? module : GetModuleHandle(nullptr), MAKEINTRESOURCE(static_cast<WORD>(id))));
  if (!loaded) return false;
  if (!scaleByDpi && !asSection) {
    bitmap = loaded.release();
    ReadDescription();
    return true;
  }

  BITMAP from{};
  if (!GetObject(loaded.get(), sizeof(from), &from)) return false;
  int width = from.bmWidth;
  int height = from.bmHeight;
  if (scaleByDpi) {
    const foundation::ScreenDC screen;
    // Each side rounds up on its own: 3 × 2 pixels at 131 DPI give (393 + 95) / 96 = 5 by (262 +
    // 95) / 96 = 3.
    width = ScaleUp(width, GetDeviceCaps(screen.get(), LOGPIXELSX));
    height = ScaleUp(height, GetDeviceCaps(screen.get(), LOGPIXELSY));
  }
  // Tested after scaling, because the limits apply to the enlarged size.
  if (!IsSanePictureSize(width, height) || !Create(width, height, 24, true)) {
    Free();
    return false;
  }
  const foundation::BitmapContext target(bitmap);
  const foundation::BitmapContext source(loaded.get());
  StretchBlt(target.get(), 0, 0, width, height, source.get(), 0, 0, from.bmWidth, from.bmHeight, SRCCOPY);
  return true;
}
