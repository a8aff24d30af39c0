// Status: the status icon, item type 11. One of two pictures, off or on, for one device state
// (network, unread messages, missed calls, voice mail, WiFi or Bluetooth power, a pending
// notification, the volume with a third picture for vibrate, a pending alarm), read again when the
// engine reports the type's system events.
#pragma once

#include <cstdint>
#include <string>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/images/dib_image.h"
#include "info/status/status_types.h"

class Status : public Item, public Scriptable {
 public:
  bool HandlesHold(int x, int y) override;
  bool CanMove() override { return true; }
  bool CanCopy() override { return true; }
  bool WantsCapture(int, int) override { return false; }
  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override {}
  void Reload() override {}
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  std::u16string GetDescription() override;

  // Loads the pictures, sizes the item by the off picture, subscribes anew and updates.
  void Rebuild();
  // Reads the state; repaints when it changed (the volume always).
  void Update();

  std::int32_t type = kStatusNetwork;
  std::u16string offImagePath;
  std::u16string onImagePath;
  std::u16string vibrateImagePath;

  bool on = false;
  bool vibrate = false;

  // The picture Draw shows now; null when it is not loaded.
  const DibImage* ShownImage() const;
  // How many subscriptions and watches are active.
  int ListeningCount() const;

 private:
  DibImage offImage_;
  DibImage onImage_;
  DibImage vibrateImage_;
  Subscription subscription1_;
  Subscription subscription2_;
  Subscription modeWatch_;
};
