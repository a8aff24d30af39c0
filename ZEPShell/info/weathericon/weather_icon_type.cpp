/*
 * Enters the weather icon in the item type table, tying its id and name to the functions that make
 * a new icon and its dialog, which the table can call without knowing either class.
 */
#include "info/weathericon/weather_icon_type.h"

#include "engine/items/item_factory.h"
#include "info/weathericon/weather_icon.h"
#include "info/weathericon/weather_icon_dlg.h"

std::unique_ptr<Item> CreateWeatherIcon() { return std::make_unique<WeatherIcon>(); }

std::unique_ptr<ItemDlg> CreateWeatherIconDlg() { return std::make_unique<WeatherIconDlg>(); }

void RegisterWeatherIconType(ItemFactory& table) {
  table.Register({.id = kWeatherIcon,
                  .name = u"Weather Icon",
                  .group = WidgetGroup::kMain,
                  .createItem = CreateWeatherIcon,
                  .createDialog = CreateWeatherIconDlg});
}
