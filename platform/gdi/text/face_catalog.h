// The faces the device knows: its standard faces, each mapped onto an installed font of close
// metrics, and the TrueType files in "\Windows".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ce::gdi {

struct FaceFile {
  std::string path;
  int index = 0;
  bool bold = false;    // the file is a bold design (else bold is made by emboldening)
  bool italic = false;  // the file is italic or oblique (else italic is made by slanting)
  bool operator==(const FaceFile&) const = default;
};

// The file for a face name (case-insensitive) in the weight and slant wanted; none when the device
// does not know the face.
std::optional<FaceFile> FindFace(std::u16string_view face, bool bold, bool italic);

// Every face the device knows, for EnumFontFamilies.
std::vector<std::u16string> KnownFaces();

}  // namespace ce::gdi
