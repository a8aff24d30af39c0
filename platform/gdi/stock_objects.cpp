/*
 * Builds one process-wide table of shared GDI objects on first use and hands out its handles by
 * index. GetStockObject and StockBitmap both go through Stock(), so whichever is called first
 * creates everything, including the font, whose height is scaled by ScreenDpi().
 */
#include "gdi/stock_objects.h"

#include <array>
#include <mutex>

#include "gdi/pen_brush.h"
#include "gdi/text/font.h"
#include "kernel/device/device_settings.h"

namespace ce::gdi {

namespace {

struct StockTable {
  std::array<HGDIOBJ, DEFAULT_PALETTE + 1> handles{};
  std::shared_ptr<Bitmap> bitmap;
};

std::shared_ptr<Font> MakeSystemFont() {
  LOGFONT lf{};
  // Scales 12 units at 96 DPI: 192 DPI gives -24. A negative height asks for character height
  // rather than cell height.
  lf.lfHeight = -(12 * ScreenDpi() / 96);
  lf.lfWeight = FW_BOLD;
  const char16_t face[] = u"Tahoma";
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  return Font::Create(lf);
}

const StockTable& Stock() {
  // The static initialiser runs once, even with several threads, and the table is never freed.
  static const StockTable* table = [] {
    auto* t = new StockTable;
    auto put = [t](int which, std::shared_ptr<GdiObject> object) {
      // A null object leaves its slot null, which GetStockObject then returns.
      if (object) t->handles[static_cast<std::size_t>(which)] = InsertObject(std::move(object), true);
    };
    put(WHITE_BRUSH, std::make_shared<Brush>(0xFFFFFF));
    put(LTGRAY_BRUSH, std::make_shared<Brush>(0xC0C0C0));
    put(GRAY_BRUSH, std::make_shared<Brush>(0x808080));
    put(DKGRAY_BRUSH, std::make_shared<Brush>(0x404040));
    put(BLACK_BRUSH, std::make_shared<Brush>(0x000000));
    put(NULL_BRUSH, std::make_shared<Brush>());
    put(WHITE_PEN, std::make_shared<Pen>(PS_SOLID, 1, 0xFFFFFF));
    put(BLACK_PEN, std::make_shared<Pen>(PS_SOLID, 1, 0x000000));
    put(NULL_PEN, std::make_shared<Pen>(PS_NULL, 1, 0x000000));
    put(SYSTEM_FONT, MakeSystemFont());
    // Kept beside the handles because no stock index refers to it.
    t->bitmap = Bitmap::Create(1, 1, PixelFormat::kMono1);
    InsertObject(t->bitmap, true);
    return t;
  }();
  return *table;
}

}  // namespace

std::shared_ptr<Bitmap> StockBitmap() { return Stock().bitmap; }

int ScreenDpi() {
  const long long dpi = GetDeviceSettingNumber("dpi", 192);
  // Settings outside 48 to 480 fall back to 192.
  return dpi >= 48 && dpi <= 480 ? static_cast<int>(dpi) : 192;
}

}  // namespace ce::gdi

extern "C" HGDIOBJ GetStockObject(int which) {
  const auto& handles = ce::gdi::Stock().handles;
  if (which < 0 || static_cast<std::size_t>(which) >= handles.size()) return nullptr;
  return handles[static_cast<std::size_t>(which)];
}
