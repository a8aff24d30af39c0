// Shortcut: a widget that launches one target when tapped: a program, a document, a ".lnk" file,
// a folder (in the file explorer), a control-panel applet or a phone number. It shows the target's
// own icon, or pictures of its own, with an optional label. It has no script.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/item.h"
#include "foundation/fonts/font.h"
#include "foundation/handles/gdi_handles.h"
#include "foundation/images/dib_image.h"
#include "foundation/images/shared_pictures.h"

// Where the label sits relative to the icon, as the ".item" file stores it.
enum ShortcutTextPosition : std::int32_t {
  kShortcutTextLeft = 0,
  kShortcutTextRight = 1,
  kShortcutTextTop = 2,
  kShortcutTextBottom = 3,
};

class Shortcut final : public Item {
 public:
  Shortcut();

  void Draw(Surface* surface) override;
  // The item fields, then target, text, the two picture paths, text position, the icon flags,
  // show text, font, phone number, zoom, zoom colour and default text.
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  // Launches the target.
  void Activate() override;
  void OnPress(int x, int y) override;
  void OnRelease(int x, int y) override;
  std::u16string GetDescription() override;

  // Loads the icon or the pictures (a button-face square, and the default icon off, when nothing
  // loads), takes the default text and sizes the rectangle from its top-left corner.
  void Layout();
  // The icon rectangle, where a tap launches.
  RECT IconRect() const;
  bool HasLabel() const { return showText && !text.empty(); }

  Font font;
  std::u16string target;
  std::u16string text;
  std::u16string normalImagePath;
  std::u16string pressedImagePath;
  std::int32_t textPosition = kShortcutTextBottom;
  bool defaultIcon = true;
  bool smallIcon = false;
  bool showText = false;
  bool phoneNumber = false;
  bool pressed = false;
  bool zoom = true;
  COLORREF zoomColor = 0xFFFFFF;
  bool defaultText = true;
  foundation::UniqueIcon icon;
  // Shared with every other item showing the same files.
  SharedPictures::Picture normalImage;
  SharedPictures::Picture pressedImage;

 private:
  // Stands in for the normal picture when neither the icon nor the picture loads.
  DibImage placeholder;

  // The icon's or the picture's size; `forHit` measures the pressed picture when it is loaded.
  SIZE IconSize(bool forHit) const;
  const DibImage& NormalImage() const;
  const DibImage& ShownImage() const;
};
