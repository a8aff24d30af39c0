// Meter: the widget of item type 5. It shows one device figure (battery, backup battery, free
// memory, storage space, phone signal, volume or ringer volume) in one of three styles: a picture
// with one or two text lines beside it, a bar over a background with an optional charging bar,
// or a one-file skin. It reads its figure when it is built and whenever the device reports a
// change of it; it has no timer of its own.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"
#include "info/meter/meter_kinds.h"

class Meter : public Item, public Scriptable {
 public:
  Meter();

  bool HandlesHold(int x, int y) override;
  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  std::u16string GetDescription() override;

  // Reads the figure, lays the item out and repaints it.
  void Update();
  // Loads the pictures again, ends the old subscription, updates once and listens anew.
  void Rebuild();

  std::int32_t style = kMeterEnhanced;
  std::int32_t kind = kMeterBattery;
  std::int32_t textPosition = kMeterTextRight;
  // ZEP 1.x: the picture; Enhanced: the background; PocketPlus: the skin file.
  std::u16string imagePath1;
  // Enhanced: the full bar, and the bar while charging.
  std::u16string imagePath2;
  std::u16string imagePath3;
  // Storage: "My Device" or the name of a card's folder.
  std::u16string device = u"\\";
  std::int32_t direction = kMeterHorizontal;
  // Relative to the item's top left corner.
  RECT textRect{0, 0, 0, 0};
  // The part of the pictures the percent fills; derived from the pictures, not stored.
  RECT barRect{0, 0, 0, 0};
  std::int32_t storageDisplay = kStorageFree;
  bool opposite = false;
  Font font;

  // What the last update read.
  std::int32_t percent = 0;
  bool charging = false;
  std::u16string line1;
  std::u16string line2;

  const DibImage& Image1() const { return image1_; }
  const DibImage& Image2() const { return image2_; }
  const DibImage& Image3() const { return image3_; }
  bool Listening() const { return subscription_.Active(); }

 private:
  void LoadImages();
  void LoadZep1Image();
  void LoadEnhancedImages();
  void LoadSkin();
  void LayOutZep1();
  void DrawZep1(HDC dc) const;
  void DrawBar(HDC dc) const;

  bool reloading_ = false;
  DibImage image1_;
  DibImage image2_;
  DibImage image3_;
  // The height of "W" in the font, measured at layout for the drawing.
  int lineHeight_ = 0;
  Subscription subscription_;
};
