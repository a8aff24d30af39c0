// A picture file as the foundation's DibImage loads it: the first byte picks the kind (a targa,
// an icon at a wanted width, or a bitmap through the imaging factory), the second the scale; the
// rest is the file.
#include <cstdint>
#include <string>

#include "foundation/files/file_system.h"
#include "foundation/images/dib_image.h"
#include "fuzz_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const char16_t* const kNames[] = {u"\\Fuzz\\picture.tga", u"\\Fuzz\\picture.ico", u"\\Fuzz\\picture.bmp"};
  const std::u16string file = kNames[data[0] % 3];
  std::u16string path = file;
  if (data[0] % 3 == 1) path += u"|" + std::u16string(1, static_cast<char16_t>(u'0' + data[0] / 3 % 10)) + u"6";
  const double scale = 0.25 + (data[1] % 16) * 0.125;
  CreateFolderPath(u"\\Fuzz");
  if (!fuzz::PutDeviceFile(file, {data + 2, size - 2})) return 0;
  DibImage image;
  image.Load(path.c_str(), scale);
  return 0;
}
