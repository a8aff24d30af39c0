// Button: a widget that shows a normal image, or its pressed image while the stylus is down on it
// or while the page shown is one of its "pressed pages", with an optional label beside, above or
// below. A tap runs its tap section, a hold its "OnHold" section.
#pragma once

#include <cstdint>
#include <string>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/serial/serializer.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/shared_pictures.h"
#include "items/button/button_layout.h"

class Button final : public Item, public Scriptable {
 public:
  Button();

  bool HandlesHold(int x, int y) override;
  void Draw(Surface* surface) override;
  // The item fields, the two image paths, the pressed pages, the label and its font, its
  // position and the tap-text flag; the script goes to its own file.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  void Activate() override;
  void OnPress(int x, int y) override;
  void OnRelease(int x, int y) override;
  std::u16string GetDescription() override;

  // Loads both images (a grey square stands in for a missing normal image) and sizes the
  // rectangle from its top-left corner for the image and the label.
  void Layout();
  // The label is shown and has text.
  bool HasLabel() const { return showText && !text.empty(); }
  // Where a stroke at (x, y) counts: the whole rectangle, or only the image when a label is shown
  // and tapping it does nothing. A press measures the normal image.
  bool InActiveArea(int x, int y, bool forPress) const;

  // Shared with every other item showing the same file; null when not loaded.
  SharedPictures::Picture normalImage;
  SharedPictures::Picture pressedImage;
  bool pressed = false;
  bool showText = false;
  std::u16string text;
  Font font;
  std::int32_t textPosition = kButtonTextBottom;
  bool tapText = false;
  std::u16string normalImagePath;
  std::u16string pressedImagePath;
  StringList pressedPages;

 private:
  // The grey square drawn when the normal image is missing.
  DibImage placeholder;

  const DibImage& NormalImage() const;
  const DibImage& ShownImage() const;
  void PressVisibly(bool on);
};
