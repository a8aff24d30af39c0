#include "gdi/text/face_catalog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <tuple>

#include "kernel/device/device_root.h"

namespace ce::gdi {

namespace {

// The device's faces and the installed families that stand in for them, best first. Liberation
// fonts are metric-compatible with Arial, Times New Roman and Courier New where installed; the
// DejaVu families are always there.
struct FaceAlias {
  std::u16string_view face;
  std::array<const char*, 3> families;
};
constexpr std::array<FaceAlias, 7> kAliases = {{
    {u"Tahoma", {"DejaVu Sans Condensed", "DejaVu Sans", nullptr}},
    {u"Segoe UI", {"DejaVu Sans Condensed", "DejaVu Sans", nullptr}},
    {u"Verdana", {"DejaVu Sans", nullptr, nullptr}},
    {u"Arial", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"}},
    {u"Courier New", {"Liberation Mono", "DejaVu Sans Mono", nullptr}},
    {u"Times New Roman", {"Liberation Serif", "DejaVu Serif", nullptr}},
    {u"Georgia", {"DejaVu Serif", nullptr, nullptr}},
}};

std::u16string Lower(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

std::u16string Widen(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// A configuration of the host's installed fonts alone: the host's and user's fontconfig files
// (aliases, substitutions) have no say in which font stands in for a device face. The system's
// and the user's font caches are used as usual.
constexpr char kFontConfig[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

FcConfig* InstalledFontsConfig() {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kFontConfig), FcFalse) ||
      !FcConfigBuildFonts(config)) {
    FcConfigDestroy(config);
    return nullptr;
  }
  return config;
}

// An installed family through fontconfig, only when fontconfig has that very family (it would
// otherwise substitute any font).
std::optional<FaceFile> AskFontconfig(FcConfig* config, const char* family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FaceFile> found;
  bool family_matches = false;
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) family_matches = true;
  }
  FcChar8* file = nullptr;
  int index = 0, weight = 0, slant = 0;
  if (family_matches && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    found = FaceFile{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD, slant != FC_SLANT_ROMAN};
  }
  FcPatternDestroy(match);
  return found;
}

// The configuration is built once, so each question has one answer: every font made asks one of
// a few, and matching is far dearer than remembering.
std::optional<FaceFile> MatchInstalled(const char* family, bool bold, bool italic) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  static FcConfig* config = InstalledFontsConfig();
  if (!config) return std::nullopt;
  static std::map<std::tuple<std::string, bool, bool>, std::optional<FaceFile>> answers;
  const auto [answer, added] = answers.try_emplace({family, bold, italic});
  if (added) answer->second = AskFontconfig(config, family, bold, italic);
  return answer->second;
}

// A TrueType file in "\Windows" and the names it answers to: its family, its full name (family and
// style) and its file name without extension.
struct DeviceFont {
  std::filesystem::path path;
  std::u16string family;
  std::vector<std::u16string> names;  // lower case
  bool bold = false;
  bool italic = false;
};

class DeviceFonts {
 public:
  std::vector<DeviceFont> Scan() {
    std::lock_guard lock(mutex_);
    std::vector<DeviceFont> fonts;
    std::error_code ec;
    std::filesystem::path folder;
    for (const auto& entry : std::filesystem::directory_iterator(DeviceFsRoot(), ec)) {
      if (Lower(Widen(entry.path().filename().string())) == u"windows") folder = entry.path();
    }
    if (folder.empty()) return fonts;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      const std::u16string ext = Lower(Widen(entry.path().extension().string()));
      if (ext != u".ttf" && ext != u".otf" && ext != u".ttc") continue;
      std::error_code size_ec;
      const auto stamp = entry.last_write_time(size_ec);
      auto& cached = cache_[entry.path().string()];
      if (!cached.second || cached.first != stamp) cached = {stamp, Read(entry.path())};
      if (cached.second) fonts.push_back(*cached.second);
    }
    return fonts;
  }

 private:
  static std::optional<DeviceFont> Read(const std::filesystem::path& path) {
    static FT_Library library = [] {
      FT_Library l = nullptr;
      FT_Init_FreeType(&l);
      return l;
    }();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) return std::nullopt;
    DeviceFont font;
    font.path = path;
    font.family = face->family_name ? Widen(face->family_name) : Widen(path.stem().string());
    font.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    font.names.push_back(Lower(font.family));
    if (face->style_name) font.names.push_back(Lower(font.family + u" " + Widen(face->style_name)));
    font.names.push_back(Lower(Widen(path.stem().string())));
    FT_Done_Face(face);
    return font;
  }

  std::mutex mutex_;
  std::map<std::string, std::pair<std::filesystem::file_time_type, std::optional<DeviceFont>>> cache_;
};

DeviceFonts& TheDeviceFonts() {
  static DeviceFonts* fonts = new DeviceFonts;
  return *fonts;
}

}  // namespace

std::optional<FaceFile> FindFace(std::u16string_view face, bool bold, bool italic) {
  const std::u16string wanted = Lower(face);
  if (wanted.empty()) return std::nullopt;
  for (const FaceAlias& alias : kAliases) {
    if (Lower(alias.face) != wanted) continue;
    for (const char* family : alias.families) {
      if (!family) break;
      if (auto file = MatchInstalled(family, bold, italic)) return file;
    }
    return std::nullopt;
  }
  // Among the device's own files, the best of those answering to the name: same weight and slant
  // first.
  std::optional<FaceFile> best;
  int best_score = -1;
  for (const DeviceFont& font : TheDeviceFonts().Scan()) {
    if (std::find(font.names.begin(), font.names.end(), wanted) == font.names.end()) continue;
    const int score = (font.bold == bold ? 2 : 0) + (font.italic == italic ? 1 : 0);
    if (score > best_score) {
      best_score = score;
      best = FaceFile{font.path.string(), 0, font.bold, font.italic};
    }
  }
  return best;
}

std::vector<std::u16string> KnownFaces() {
  std::vector<std::u16string> faces;
  for (const FaceAlias& alias : kAliases) {
    if (FindFace(alias.face, false, false)) faces.emplace_back(alias.face);
  }
  for (const DeviceFont& font : TheDeviceFonts().Scan()) {
    if (std::find(faces.begin(), faces.end(), font.family) == faces.end()) faces.push_back(font.family);
  }
  return faces;
}

}  // namespace ce::gdi
