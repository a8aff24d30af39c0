#include "gdi/text/font.h"

namespace ce::gdi {

std::shared_ptr<Font> Font::Create(const LOGFONT&) { return nullptr; }

}  // namespace ce::gdi
