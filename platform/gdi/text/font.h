// A logical font (HFONT): the LOGFONT it was made from and the sized face that draws it.
#pragma once

#include <memory>

#include "gdi/gdi_object.h"

namespace ce::gdi {

class SizedFace;

class Font final : public GdiObject {
 public:
  // Null when the face is not one the device knows.
  static std::shared_ptr<Font> Create(const LOGFONT& description);

  const LOGFONT& description() const { return description_; }
  SizedFace& face() const { return *face_; }

 private:
  Font(const LOGFONT& description, std::shared_ptr<SizedFace> face)
      : GdiObject(ObjectKind::kFont), description_(description), face_(std::move(face)) {}
  LOGFONT description_;
  std::shared_ptr<SizedFace> face_;
};

}  // namespace ce::gdi
