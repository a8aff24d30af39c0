// ISerializer: the one visitor that every persistent class's Serialize walks its fields with, in
// the order that is the file format. A sizer counts the bytes, a writer stores them, a reader
// reads them back over the fields; see serial_sizer.h, serial_writer.h, serial_reader.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Font;
class IScriptExporter;

using StringList = std::vector<std::u16string>;

// What a serializer does with the fields it visits. The export kinds carry a theme into a theme
// file: their strings take the file's own form of paths.
enum class SerialMode { kSize, kWrite, kRead, kExportSize, kExport };

class ISerializer {
 public:
  virtual SerialMode Mode() const = 0;
  bool Reading() const { return Mode() == SerialMode::kRead; }
  bool Exporting() const { return Mode() == SerialMode::kExport || Mode() == SerialMode::kExportSize; }
  // The packer of script files of a theme exporter's writer; none for every other serializer.
  virtual IScriptExporter* ScriptExporter() { return nullptr; }
  virtual void SerializeFont(Font& font) = 0;
  virtual void SerializeStringList(StringList& list) = 0;
  virtual void SerializeBlock(int size, void* bytes) = 0;
  virtual void SerializeByte(std::uint8_t& value) = 0;
  virtual void SerializeInt(std::int32_t& value) = 0;
  virtual void SerializeString(std::u16string& text) = 0;
  virtual bool Failed() { return false; }

  // Bool fields travel as one byte (0 or 1); a reader keeps the field when the byte is missing.
  void SerializeBool(bool& value) {
    std::uint8_t byte = value ? 1 : 0;
    SerializeByte(byte);
    value = byte != 0;
  }

 protected:
  // Serializers live on the stack or are deleted through their own class.
  ~ISerializer() = default;
};

// A theme folder at the front of a stored path is written as the marker; readers take both
// markers back to the folder of the theme being read.
inline constexpr std::u16string_view kPathMarker = u"[Path]\\";
inline constexpr std::u16string_view kPath2Marker = u"[Path2]\\";

// Font faces travel with at most this many characters.
inline constexpr int kSerialFaceLength = 49;
