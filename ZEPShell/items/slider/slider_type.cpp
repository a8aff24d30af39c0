/*
 * Enters the slider in the item type table, with its stroke capture rule and the functions that
 * make a default Slider and an empty SliderDlg whose item is set later.
 */
#include "items/slider/slider_type.h"

#include <memory>

#include "engine/items/item_factory.h"
#include "items/slider/slider.h"
#include "items/slider/slider_dlg.h"

void RegisterSliderType(ItemFactory& table) {
  table.Register({.id = kSlider,
                  .name = u"Slider",
                  .group = WidgetGroup::kMain,
                  .capture = StrokeCapture::kAtPressAndAnyMove,
                  .createItem = []() -> std::unique_ptr<Item> { return std::make_unique<Slider>(); },
                  .createDialog = []() -> std::unique_ptr<ItemDlg> { return std::make_unique<SliderDlg>(); }});
}
