// A meter's ".item" file as a page reads it, then drawn: the record, the pictures and the skin it
// names (the device holds a small skin and a background the record may point at), the figures it
// reads and the parts it draws from them.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/items/container.h"
#include "engine/items/item.h"
#include "engine/items/item_factory.h"
#include "engine/pages/item_files.h"
#include "engine/shell/shell_context.h"
#include "foundation/files/file_system.h"
#include "foundation/images/imaging_factory.h"
#include "foundation/surfaces/surface.h"
#include "info/info_item_types.h"
#include "item_page.h"

namespace {

class FuzzPage final : public Container {
 public:
  std::u16string GetFolder() override { return fuzz::kPageFolder; }
  void GetChildArea(RECT& out, Item*) override { out = RECT{0, 0, 480, 640}; }
  void GetBounds(RECT& out) override { out = RECT{0, 0, 480, 640}; }
  void SaveItem(Item*) override {}
  void ExportItems() override {}
};

// A 24-bit bottom-up bitmap of `width` x `height` whose pixel (x, y) is `colour`(x, y).
template <class Colour>
std::vector<std::uint8_t> Bitmap(int width, int height, Colour colour) {
  const int stride = (width * 3 + 3) & ~3;
  const auto le = [](std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  std::vector<std::uint8_t> file{'B', 'M'};
  le(file, static_cast<std::uint32_t>(54 + stride * height), 4);
  le(file, 0, 4);
  le(file, 54, 4);
  le(file, 40, 4);
  le(file, static_cast<std::uint32_t>(width), 4);
  le(file, static_cast<std::uint32_t>(height), 4);
  le(file, 1, 2);
  le(file, 24, 2);
  for (int i = 0; i < 6; ++i) le(file, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colour(x, y);
      file.push_back(GetBValue(c));
      file.push_back(GetGValue(c));
      file.push_back(GetRValue(c));
    }
    file.insert(file.end(), static_cast<std::size_t>(stride - width * 3), 0);
  }
  return file;
}

bool Prepare() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  AcquireImagingFactory();
  RegisterInfoItemTypes(ItemTypes());
  SetThemeFolder(u"\\Fuzz\\");
  CreateFolderPath(u"\\Fuzz\\Page_Home");
  // A 6 x 3 skin with a text and a bar marker, and a background.
  const auto skin = Bitmap(13, 10, [](int x, int y) -> COLORREF {
    if (y == 0 && x == 1) return RGB(0, 0, 255);
    if (y == 1 && (x == 2 || x == 4)) return RGB(255, 0, 0);
    return x >= 6 ? RGB(200, 0, 0) : RGB(x * 20, y * 20, 90);
  });
  const auto background = Bitmap(7, 5, [](int x, int y) -> COLORREF { return RGB(x * 30, y * 40, 60); });
  return fuzz::PutDeviceFile(u"\\Fuzz\\skin.bmp", skin) && fuzz::PutDeviceFile(u"\\Fuzz\\back.bmp", background);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = Prepare();
  if (!prepared) return 0;
  if (!fuzz::PutPageFile({data, size})) return 0;
  FuzzPage page;
  ItemList items;
  LoadItemsOfFolder(page.GetFolder(), &page, false, items);
  Surface surface(RECT{0, 0, 64, 64});
  for (const auto& item : items) {
    item->Draw(&surface);
    item->Unload();
    item->Reload();
    item->Draw(&surface);
  }
  return 0;
}
