// The two serializers of a theme export. They differ from the plain sizer and writer only in the
// strings: a path that exists is written as the unpacked theme will find it, images under
// "[Path2]\_Images\", other files of the theme folder under "[Path2]\". The exporter also notes
// every image it meets, so that the theme file can carry a copy.
#pragma once

#include <string>
#include <vector>

#include "engine/serial/script_exporter.h"
#include "engine/serial/serial_sizer.h"
#include "engine/serial/serial_writer.h"

namespace ZEPSkins {

struct ExportedString {
  std::u16string text;    // what goes into the theme file
  bool isImage = false;   // the string names an existing picture file
};

// The exported form of `text` for a theme whose folder is `basePath` (ending in "\").
ExportedString ExportString(const std::u16string& text, const std::u16string& basePath);

// Whether the extension of `path` marks a picture: "jpg", "gif", "bmp", "png", "tga" or one that
// begins with "ico", in any letter case.
bool HasImageExtension(const std::u16string& path);

class SerialExportSizer : public SerialSizer {
 public:
  explicit SerialExportSizer(std::u16string basePath) : basePath_(std::move(basePath)) {}
  SerialMode Mode() const override { return SerialMode::kExportSize; }
  void SerializeString(std::u16string& text) override;

 private:
  std::u16string basePath_;
};

class SerialExporter : public SerialWriter, public IScriptExporter {
 public:
  SerialExporter(void* buffer, std::int64_t capacity, std::u16string basePath)
      : SerialWriter(buffer, capacity, std::move(basePath)) {}
  SerialMode Mode() const override { return SerialMode::kExport; }
  IScriptExporter* ScriptExporter() override { return this; }
  void SerializeString(std::u16string& text) override;
  // Packs the item's script file into the open theme file.
  void ExportScriptFile(const std::u16string& path) override;

 protected:
  std::u16string StoredForm(const std::u16string& text) const override;
};

}  // namespace ZEPSkins
