/*
 * Fills the six pictures of the volume window for one mode and screen density. Load settles the
 * skin folder from the registry and keeps it in folder_, which LoadPicture reads, so LoadArrow can
 * later swap the arrow alone but uses the folder of the last Load. A picture that fails to load
 * does not stop the others.
 */
#include "ZEPAudio/volume_skin.h"

#include <ce/registry_broker.h>

#include "ZEPAudio/volume_levels.h"
#include "foundation/files/file_system.h"

namespace {

constexpr std::u16string_view kSystemFolder = u"\\Windows";

}  // namespace

// Folder "\Windows", name "QZTVolLeft" and dpi 96 give "\Windows\QZTVolLeft_96.png". The length
// must stay below MAX_PATH to leave room for the ending zero.
std::optional<std::u16string> SkinFile(std::u16string_view folder, std::u16string_view name, int dpi) {
  std::u16string path(folder);
  path += u'\\';
  path += name;
  path += u'_';
  for (const char c : std::to_string(dpi)) path += static_cast<char16_t>(c);
  path += u".png";
  if (path.size() >= MAX_PATH) return std::nullopt;
  return path;
}

std::u16string SkinFolderOf(std::optional<std::u16string> setting) {
  // A setting of "\" alone keeps its backslash, as cutting it would leave an empty text, which
  // counts as no setting.
  if (setting && setting->size() > 1 && setting->back() == u'\\') setting->pop_back();
  if (!setting || setting->empty() || !DirectoryExists(*setting)) return std::u16string(kSystemFolder);
  return *setting;
}

void VolumeSkin::LoadPicture(AlphaImage& image, std::u16string_view name, int dpi) const {
  const auto own = SkinFile(folder_, name, dpi);
  const auto system = SkinFile(kSystemFolder, name, dpi);
  image.Load(own ? own->c_str() : u"", system ? system->c_str() : nullptr);
}

void VolumeSkin::LoadArrow(int mode, int dpi) {
  // Freed first, so that Call mode is not left with the arrow of the mode before.
  arrow.Free();
  if (mode == kModeSystem) LoadPicture(arrow, u"QZTVolLeft", dpi);
  if (mode == kModeRinger) LoadPicture(arrow, u"QZTVolRight", dpi);
}

void VolumeSkin::Free() {
  for (AlphaImage* image : {&background, &arrow, &button, &pressed, &slideOn, &slideOff}) image->Free();
}

std::vector<const WCHAR*> VolumeSkin::Load(int mode, int dpi, int width, int height) {
  Free();
  WCHAR text[MAX_PATH] = {};
  std::optional<std::u16string> setting;
  // A value too long for the buffer is not read, and counts as no setting.
  if (SUCCEEDED(RegistryGetString(HKEY_CURRENT_USER, kSkinSettingsKey, kSkinValue, text, MAX_PATH))) setting = text;
  folder_ = SkinFolderOf(std::move(setting));

  if (const auto own = SkinFile(folder_, u"Background", dpi)) background.Load(own->c_str());
  // Without a picture in the skin folder the background becomes a black one of the given size, its
  // mask filled with 224. With a width or height of 0 none is made, and it is reported as missing.
  if (!background.IsLoaded() && width > 0 && height > 0) {
    background.Create(width, height);
    background.Fill(RGB(0, 0, 0));
    background.FillMask(224);
  }
  LoadArrow(mode, dpi);
  LoadPicture(button, u"QZTVolbutton", dpi);
  LoadPicture(pressed, u"QZTVolpressed", dpi);
  LoadPicture(slideOn, u"QZTVolSlideOn", dpi);
  LoadPicture(slideOff, u"QZTVolSlideOff", dpi);

  // The messages are string literals, so the pointers stay valid after the call.
  std::vector<const WCHAR*> missing;
  const std::pair<const AlphaImage*, const WCHAR*> checks[] = {
      {&background, u"No background"}, {&arrow, u"No arrow"},         {&button, u"No button"},
      {&pressed, u"No pressed"},       {&slideOn, u"No slide on"},     {&slideOff, u"No slide off"}};
  for (const auto& [image, message] : checks) {
    // Call mode has no arrow to miss.
    if (image == &arrow && mode == kModeCall) continue;
    if (!image->IsLoaded()) missing.push_back(message);
  }
  return missing;
}
