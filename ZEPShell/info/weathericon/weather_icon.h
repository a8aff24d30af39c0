// WeatherIcon: the weather icon, item type 12. The condition picture of one city (home, visiting
// or the one scripts choose) for now or one of ten forecast days, from the icon set of its size.
// It follows the weather store and checks again on the engine's periodic refresh, so that it
// notices a change of day.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/items/item.h"
#include "engine/items/scriptable.h"
#include "engine/items/subscription.h"
#include "engine/shell/functor.h"
#include "foundation/images/dib_image.h"
#include "info/weathericon/weather_icon_files.h"

class WeatherIcon : public Item, public Scriptable {
 public:
  WeatherIcon() = default;
  ~WeatherIcon() override;

  bool HandlesHold(int x, int y) override;
  bool CanMove() override { return true; }
  bool CanCopy() override { return true; }
  bool WantsCapture(int, int) override { return false; }
  void Draw(Surface* surface) override;
  void Serialize(ISerializer* serializer) override;
  void OnLoaded() override;
  void Unload() override;
  void Reload() override;
  void OnTap(int x, int y) override;
  void OnHold(int x, int y) override;
  std::u16string GetDescription() override;

  // Listens to the store and the refresh anew, then updates.
  void Subscribe();
  // Loads the picture of the code shown now when it changed (or the store asks for a reload).
  void UpdateIcon();

  std::int32_t shownDay = 0;
  std::int32_t city = kWeatherHome;
  std::int32_t size = kWeatherIconLarge;

  std::int32_t shownCode = -1;
  bool unloaded = false;

  const DibImage& Icon() const { return icon_; }
  int WeatherListenerId() const { return weatherListener_; }
  bool Refreshing() const { return refresh_.Active(); }
  // The file the last load read.
  const std::u16string& IconFile() const { return iconFile_; }

 private:
  void Unsubscribe();
  int CityIndex() const;

  DibImage icon_;
  std::u16string iconFile_;
  int weatherListener_ = 0;
  std::unique_ptr<IFunctor> weatherFunctor_;
  Subscription refresh_;
};
