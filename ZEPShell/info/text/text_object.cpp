#include "info/text/text_object.h"

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"

namespace {

constexpr char16_t kDefaultFace[] = u"Tahoma";
constexpr int kDefaultPointSize = 8;
constexpr COLORREF kWhite = 0xFFFFFF;

}  // namespace

TextObject::TextObject() {
  font.Create(kDefaultFace, kDefaultPointSize, kFontBold, 1);
  font.textColor = kWhite;
}

bool TextObject::HandlesHold(int, int) { return true; }

void TextObject::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeInt(alignment);
  serializer->SerializeFont(font);
  SerializeItemScript(script, serializer, *this);
}

void TextObject::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void TextObject::OnHold(int x, int y) { Host().RunScript(x, y, script, this, kEventOnHold); }

TextAlignment TextObject::Alignment() const {
  if (alignment == kTextAlignCenter || alignment == kTextAlignRight) return static_cast<TextAlignment>(alignment);
  return kTextAlignLeft;
}
