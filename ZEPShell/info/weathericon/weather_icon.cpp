#include "info/weathericon/weather_icon.h"

#include "engine/items/item_host.h"
#include "engine/scripts/item_script.h"
#include "engine/serial/serializer.h"
#include "engine/shell/system_event_kind.h"
#include "foundation/files/file_system.h"
#include "foundation/surfaces/surface.h"
#include "info/weather/weather_city_index.h"
#include "info/weather/weather_store.h"

WeatherIcon::~WeatherIcon() { Unsubscribe(); }

bool WeatherIcon::HandlesHold(int, int) { return true; }

void WeatherIcon::Serialize(ISerializer* serializer) {
  Item::Serialize(serializer);
  serializer->SerializeInt(shownDay);
  serializer->SerializeInt(city);
  serializer->SerializeInt(size);
  SerializeItemScript(script, serializer, *this);
}

void WeatherIcon::OnLoaded() { Subscribe(); }

void WeatherIcon::Unload() {
  icon_.Free();
  unloaded = true;
}

void WeatherIcon::Reload() {
  if (!unloaded) return;
  // The picture is gone, so even an unchanged code loads it again.
  UpdateIcon();
  unloaded = false;
}

void WeatherIcon::OnTap(int x, int y) { Host().RunScript(x, y, script, this, u""); }

void WeatherIcon::OnHold(int x, int y) { Host().RunScript(x, y, script, this, u"OnHold"); }

std::u16string WeatherIcon::GetDescription() { return WeatherIconDescription(city, shownDay, size); }

void WeatherIcon::Unsubscribe() {
  if (weatherListener_ != 0) RemoveWeatherListener(weatherListener_);
  weatherListener_ = 0;
  weatherFunctor_.reset();
  refresh_.Release();
}

void WeatherIcon::Subscribe() {
  Unsubscribe();
  // The store and the refresh may call from another thread; the icon loads on the UI thread, and
  // only while it lives.
  const std::function<void()> update = OnUiThread([this] { UpdateIcon(); });
  weatherFunctor_ = std::make_unique<CallFunctor>(update);
  weatherListener_ = AddWeatherListener(weatherFunctor_.get());
  // The engine's periodic memory-status refresh tells it of a change of day.
  refresh_ = Host().SubscribeEvent(kEventMemoryStatus, update);
  UpdateIcon();
}

int WeatherIcon::CityIndex() const { return city == kWeatherScriptCity ? ClampWeatherCityIndex() : city; }

void WeatherIcon::UpdateIcon() {
  const WeatherIconSet set = WeatherIconSetOf(size);
  const bool raw = set.type != 0;
  // A day below 0 read from a record is no forecast day: the weather now.
  const int code = shownDay <= 0 ? GetConditionCode(CityIndex(), raw) : GetForecastCode(shownDay - 1, CityIndex(), raw);
  if (code == shownCode && icon_.IsLoaded() && !WeatherForceIconReload()) return;
  iconFile_ = WeatherIconFile(set, size, code, [](const std::u16string& path) { return FileExists(path); });
  icon_.Load(iconFile_.c_str());
  Invalidate();
  rect.right = rect.left + (icon_.IsLoaded() ? icon_.Width() : 0);
  rect.bottom = rect.top + (icon_.IsLoaded() ? icon_.Height() : 0);
  Invalidate();
  shownCode = code;
}

void WeatherIcon::Draw(Surface* surface) {
  if (surface && icon_.IsLoaded()) icon_.Draw(surface->dc, rect.left, rect.top, true);
}
