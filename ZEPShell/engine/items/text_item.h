// TextItem: what a grid asks of a text widget it hosts: the side the text keeps to, which the grid
// follows when it places the widget in its cell. The widgets themselves live with the information
// items.
#pragma once

#include <cstdint>

#include "engine/items/item.h"

enum TextAlignment : std::int32_t {
  kTextAlignLeft = 0,
  kTextAlignCenter = 1,
  kTextAlignRight = 2,
};

class TextItem : public Item {
 public:
  virtual TextAlignment Alignment() const = 0;
};

// The item as a text widget, or null.
inline TextItem* AsTextItem(Item* item) { return dynamic_cast<TextItem*>(item); }
