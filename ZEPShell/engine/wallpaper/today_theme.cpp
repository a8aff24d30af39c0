/*
 * Finds the Today theme's picture by trying name patterns against the files in the Windows folder,
 * and works out its scale from the DPI in the registry.
 */
#include "engine/wallpaper/today_theme.h"

#include <windows.h>

#include "foundation/files/file_system.h"
#include "foundation/registry/registry.h"
#include "foundation/text/string_helpers.h"

namespace {

inline constexpr const char16_t* kPictureNames[] = {
    u"tdywater_%d_%d", u"tdywater", u"default_tdywater_%d_%d", u"stwater_%d_%d", u"stwater", u"default_stwater_%d_%d",
};
inline constexpr const char16_t* kPictureExtensions[] = {u".png", u".gif", u".jpg", u".bmp"};

}  // namespace

std::u16string FindTodayThemePicture(int width, int height) {
  // The name is the outer loop, so each extension of an earlier name is tried before the next
  // name.
  for (const char16_t* pattern : kPictureNames) {
    std::u16string name;
    // Patterns without %d simply ignore the two numbers.
    FormatText(name, pattern, width, height);
    for (const char16_t* extension : kPictureExtensions) {
      std::u16string path;
      FormatText(path, u"\\windows\\%s%s", name.c_str(), extension);
      if (FileExists(path)) return path;
    }
  }
  return {};
}

double TodayThemeScale(int screenDpiX) {
  CRegistry registry;
  registry.root = HKEY_CURRENT_USER;
  int dpi = screenDpiX;
  if (registry.Open(u"Software\\Microsoft\\Today")) registry.ReadDWORDDef(u"DPI", dpi, screenDpiX);
  // Guards the division below; with a screen DPI of 192 and a theme DPI of 96 the result is 2.0.
  if (dpi <= 0) dpi = screenDpiX;
  if (dpi <= 0) return 1.0;
  return static_cast<double>(screenDpiX) / dpi;
}
