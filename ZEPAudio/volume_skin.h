// The volume window's pictures: read from the folder named by "Volume Skin" (else "\Windows"),
// each falling back to the system's own picture in "\Windows", for the screen's density.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/images/alpha_image.h"

inline constexpr const WCHAR* kSkinSettingsKey = u"Software\\Murrelkin\\Morvix Desktop";
inline constexpr const WCHAR* kSkinValue = u"Volume Skin";

// "<folder>\<name>_<dpi>.png"; nothing when that would not fit in MAX_PATH.
std::optional<std::u16string> SkinFile(std::u16string_view folder, std::u16string_view name, int dpi);
// The skin folder from the setting: without a trailing "\", "\Windows" when the setting is
// missing, too long or not an existing folder.
std::u16string SkinFolderOf(std::optional<std::u16string> setting);

class VolumeSkin {
 public:
  // Loads every picture (the arrow for `mode`); the messages for those missing, in their order.
  std::vector<const WCHAR*> Load(int mode, int dpi, int width, int height);
  // The arrow picture for `mode` (none in Call mode).
  void LoadArrow(int mode, int dpi);
  void Free();

  const std::u16string& Folder() const { return folder_; }

  AlphaImage background;
  AlphaImage arrow;
  AlphaImage button;
  AlphaImage pressed;
  AlphaImage slideOn;
  AlphaImage slideOff;

 private:
  void LoadPicture(AlphaImage& image, std::u16string_view name, int dpi) const;

  std::u16string folder_ = u"\\Windows";
};
