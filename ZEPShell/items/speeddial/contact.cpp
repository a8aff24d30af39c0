/*
 * Shows a contact as a picture with an optional name and acts on a tap. Rebuild runs after
 * loading: it gets the picture, then the name, and sizes the rectangle around both. Draw works
 * backwards from that rectangle to place the two parts, so both methods have to agree on the gap
 * and on what each name position means. Whatever picture source fails, LoadPicture ends by trying
 * the built-in one.
 */
#include "items/speeddial/contact.h"

#include <algorithm>

#include "engine/items/contact_card.h"
#include "engine/items/contact_picture.h"
#include "engine/items/item_host.h"
#include "engine/serial/serializer.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/launch/phone_call.h"
#include "foundation/surfaces/surface.h"
#include "items/button/button_layout.h"

namespace {

// The largest side a custom picture size takes: a theme file may ask for anything.
constexpr int kMaxPictureSide = 2048;

bool Beside(std::int32_t position) { return position == kContactNameLeft || position == kContactNameRight; }

// The contact's bitmap stretched whole into a 24-bit picture of the size; empty when that
// picture cannot be made.
void StretchInto(DibImage& picture, HBITMAP bitmap, int width, int height) {
  BITMAP source{};
  if (!GetObject(bitmap, sizeof source, &source) || !picture.Create(width, height, 24, false)) return;
  const foundation::UniqueMemoryDC from(CreateCompatibleDC(nullptr));
  const foundation::UniqueMemoryDC to(CreateCompatibleDC(nullptr));
  if (!from || !to) {
    // An empty picture makes LoadPicture fall back to the built-in one, where a blank bitmap would
    // count as loaded.
    picture.Free();
    return;
  }
  const HGDIOBJ oldFrom = SelectObject(from.get(), bitmap);
  const HGDIOBJ oldTo = SelectObject(to.get(), picture.bitmap);
  StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, source.bmWidth, source.bmHeight, SRCCOPY);
  // GDI cannot delete a bitmap while it is selected into a device context, and the caller deletes
  // the source right after this returns.
  SelectObject(from.get(), oldFrom);
  SelectObject(to.get(), oldTo);
}

}  // namespace

Contact::Contact() {
  font.Create(u"Tahoma", 8, 1, 1);
  font.textColor = 0xFFFFFF;
  font.shadowColor = 0;
}

void Contact::LoadPicture() {
  picture.Free();
  // The sources are exclusive: with contactPicture set, picturePath is not tried even if the
  // contact has no picture.
  if (contactPicture) {
    if (const HBITMAP bitmap = LoadContactPicture(contactId)) {
      BITMAP own{};
      GetObject(bitmap, sizeof own, &own);
      // A size of 0 or less from the file keeps the contact picture's own.
      const int w = std::min(width > 0 ? width : own.bmWidth, kMaxPictureSide);
      // Each side is settled alone, without keeping proportions: with a custom size of 300 by 0, a
      // 120 x 160 picture becomes 300 x 160. A side of 5000 is cut to 2048.
      const int h = std::min(height > 0 ? height : own.bmHeight, kMaxPictureSide);
      if (customSize) {
        StretchInto(picture, bitmap, w, h);
      } else {
        picture.CopyBitmap(bitmap);
      }
      DeleteObject(bitmap);
    }
  } else if (!picturePath.empty()) {
    picture.Load(picturePath.c_str(), 1.0, false);
  }
  if (!picture.IsLoaded()) {
    picture.LoadResource(Host().Metrics().dpiX == 96 ? kContactPicture96 : kContactPictureHigh);
  }
}

void Contact::Rebuild() {
  LoadPicture();
  rect.right = rect.left + picture.Width();
  rect.bottom = rect.top + picture.Height();
  if (!showName) return;
  // The name found stays in the field and is saved with the item, so later loads use it without
  // asking the contact again.
  if (name.empty()) name = ContactDisplayName(contactId);
  SIZE text{0, 0};
  if (!name.empty()) font.GetTextExtent(name.c_str(), text);
  // Beside the picture, the name and gap add to the width and the height stays the picture's.
  // Above or below, the name adds its height and the wider part sets the width: a 48-pixel picture
  // with a 70 x 12 name gives a width of 70 and 12 more in height.
  if (Beside(namePosition)) {
    rect.right = rect.left + picture.Width() + text.cx + ButtonGap(Host().Metrics().dpiX);
  } else {
    rect.bottom += text.cy;
    rect.right = rect.left + std::max<int>(picture.Width(), text.cx);
  }
}

void Contact::Draw(Surface* surface) {
  if (!surface) return;
  const int w = picture.Width();
  const int h = picture.Height();
  const int gap = ButtonGap(Host().Metrics().dpiX);
  const int centreX = rect.left + (rect.right - rect.left - w) / 2;
  const int middleY = rect.top + (rect.bottom - rect.top - h) / 2;
  POINT at{centreX, rect.top};
  RECT label = rect;
  UINT align = DT_CENTER;
  // Without a shown name the rectangle is the picture's own size, so every case puts the picture
  // at the top-left corner. An unknown position is drawn as name below, which matches how Rebuild
  // sizes it.
  switch (namePosition) {
    case kContactNameLeft:
      at = {rect.right - w, middleY};
      label.right = rect.right - w - gap;
      align = DT_LEFT;
      break;
    case kContactNameTop:
      at = {centreX, rect.bottom - h};
      label.bottom = rect.bottom - h;
      break;
    case kContactNameRight:
      at = {rect.left, middleY};
      label.left = rect.left + gap + w;
      align = DT_LEFT;
      break;
    default:
      label.top = rect.top + h;
      break;
  }
  if (picture.IsLoaded()) picture.Draw(surface->dc, at.x, at.y, true);
  if (showName && !name.empty()) font.DrawText(surface->dc, name.c_str(), label, DT_SINGLELINE | DT_VCENTER | align, true);
}

void Contact::Serialize(ISerializer* serializer) {
  // The order of these calls is the field order in the file; moving one would make saved contacts
  // load wrongly.
  Item::Serialize(serializer);
  serializer->SerializeInt(contactId);
  serializer->SerializeString(phoneNumber);
  serializer->SerializeBool(contactPicture);
  serializer->SerializeString(picturePath);
  serializer->SerializeBool(dial);
  serializer->SerializeBool(customSize);
  serializer->SerializeInt(width);
  serializer->SerializeInt(height);
  serializer->SerializeBool(showName);
  serializer->SerializeInt(namePosition);
  serializer->SerializeString(name);
  serializer->SerializeFont(font);
}

// Replaces the right and bottom read from the file, since the picture or the screen's DPI may
// differ from when it was saved.
void Contact::OnLoaded() { Rebuild(); }

void Contact::OnTap(int, int) {
  if (dial) {
    DialNumber(phoneNumber);
  } else {
    OpenContactCard(contactId);
  }
}
