/*
 * ExportString alone decides how a string looks in the theme file, and both the sizing and the
 * writing pass go through it. The buffer is sized by the first and filled by the second, so the
 * two must agree on every string.
 */
#include "engine/export/export_serializers.h"

#include <array>

#include <windows.h>

#include "engine/export/theme_file_writer.h"

namespace ZEPSkins {
namespace {

constexpr std::u16string_view kImagesFolder = u"_Images\\";
constexpr std::array<std::u16string_view, 5> kImageExtensions = {u"jpg", u"gif", u"bmp", u"png", u"tga"};

std::u16string LowerExtension(const std::u16string& path) {
  const std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || dot == 0) return {};
  std::u16string extension = path.substr(dot + 1);
  for (char16_t& c : extension) c = static_cast<char16_t>(towlower(c));
  return extension;
}

}  // namespace

bool HasImageExtension(const std::u16string& path) {
  const std::u16string extension = LowerExtension(path);
  // A prefix match, so "icon" and "ico2" pass; the other extensions must match whole, and "pngx"
  // does not.
  if (extension.starts_with(u"ico")) return true;
  for (const auto known : kImageExtensions) {
    if (extension == known) return true;
  }
  return false;
}

ExportedString ExportString(const std::u16string& text, const std::u16string& basePath) {
  if (basePath.empty() || text.empty()) return {text, false};
  // Ordinary text such as a font name normally names no file and leaves unchanged here, as does
  // the path of a missing picture.
  if (GetFileAttributes(text.c_str()) == INVALID_FILE_ATTRIBUTES) return {text, false};
  // Tested before the theme folder, so a picture inside the theme also moves to "_Images".
  if (HasImageExtension(text)) {
    const std::size_t slash = text.rfind(u'\\');
    std::u16string exported(kPath2Marker);
    exported += kImagesFolder;
    exported += slash == std::u16string::npos ? text : text.substr(slash + 1);
    return {std::move(exported), true};
  }
  if (text.size() >= basePath.size() && _wcsnicmp(text.c_str(), basePath.c_str(), basePath.size()) == 0) {
    return {std::u16string(kPath2Marker) + text.substr(basePath.size()), false};
  }
  return {text, false};
}

void SerialExportSizer::SerializeString(std::u16string& text) {
  std::u16string exported = ExportString(text, basePath_).text;
  SerialSizer::SerializeString(exported);
}

std::u16string SerialExporter::StoredForm(const std::u16string& text) const {
  return ExportString(text, BasePath()).text;
}

void SerialExporter::SerializeString(std::u16string& text) {
  // Noted under the path as held, because the picture is copied from there.
  if (ExportString(text, BasePath()).isImage) NoteThemeImage(text);
  SerialWriter::SerializeString(text);
}

void SerialExporter::ExportScriptFile(const std::u16string& path) { WriteThemeEventsFile(path); }

}  // namespace ZEPSkins
