// Notify: the notifier, item type 7. A count (unread messages, missed calls, voice mail, volumes,
// tasks, appointments, a registry value, one account's unread mail) drawn over a background
// picture, shown or hidden by a rule on the count; becoming shown or hidden runs "OnShow" or
// "OnHide". The count is read again whenever a watched value or the PIM layer reports a change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "foundation/fonts/font.h"
#include "foundation/images/dib_image.h"
#include "info/notify/notifier_kinds.h"

class Notify : public Item, public Scriptable {
 public:
  Notify();
  ~Notify() override;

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
  bool IsVisible() override { return shown; }
  std::u16string GetDescription() override;

  // Loads the background, sizes the item, registers anew for the kind and updates.
  void Rebuild();
  // Reads the count, applies the show rule, runs "OnShow" or "OnHide" on a change, repaints.
  void Update();

  std::int32_t kind = kNotifyUnreadEmail;
  std::u16string imagePath;
  Font font;
  std::int32_t showMode = kHideWhenZero;
  std::int32_t rootIndex = 0;
  // The custom kind's key; the account name of kind 15.
  std::u16string key;
  std::u16string valueName;
  std::int32_t textOffsetX = 0;
  std::int32_t textOffsetY = 0;

  std::int32_t count = 0;
  bool shown = true;

  // What the notifier listens to now: registry values and PIM listeners.
  std::size_t WatchCount() const { return watches_.size(); }
  std::size_t PimListenerCount() const { return pimListeners_.size(); }
  const DibImage& Image() const { return image_; }

 private:
  void Unregister();
  void Register();
  void WatchValue(HKEY root, std::u16string_view key, std::u16string_view value);
  void RunShowEvent(const char16_t* event);

  DibImage image_;
  std::vector<Subscription> watches_;
  std::vector<int> pimListeners_;
  // Set while the record is being loaded: the show events wait until the theme has loaded.
  bool loading_ = false;
};
