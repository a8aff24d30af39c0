// Contact: the speed dial. It stands for one Pocket Outlook contact and one of its numbers, shows
// the contact's picture (or a picture file, or the built-in contact picture) with the name beside,
// above or below it, and on a tap dials the number or opens the contact's card. It has no script.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/item.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"

// Where the name sits relative to the picture, as the ".item" file stores it.
enum ContactNamePosition : std::int32_t {
  kContactNameLeft = 0,
  kContactNameTop = 1,
  kContactNameRight = 2,
  kContactNameBottom = 3,
};

// The built-in contact pictures of the program's resources, at 96 DPI and at any other.
inline constexpr UINT kContactPicture96 = 146;
inline constexpr UINT kContactPictureHigh = 147;

class Contact final : public Item {
 public:
  Contact();

  void Draw(Surface* surface) override;
  // The item fields, then contact id, number, contact picture, picture path, dial, custom size,
  // width, height, show name, name position, name and font.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void OnTap(int x, int y) override;
  std::u16string GetDescription() override { return name; }

  // Loads the picture, fills an empty name from the contact and sizes the rectangle from its
  // top-left corner.
  void Rebuild();

  std::int32_t contactId = 0;
  std::u16string phoneNumber;
  bool contactPicture = true;
  std::u16string picturePath;
  bool dial = true;
  bool customSize = false;
  std::int32_t width = 0;
  std::int32_t height = 0;
  Font font;
  bool showName = false;
  std::int32_t namePosition = kContactNameBottom;
  std::u16string name;
  DibImage picture;

 private:
  void LoadPicture();
};
