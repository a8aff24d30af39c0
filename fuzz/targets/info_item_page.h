// What the information items' record targets share: the input as the one ".item" file of a page,
// with the information item types registered, which the page reads (the item then loads and
// starts listening).
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/items/item_factory.h"
#include "info/info_item_types.h"
#include "item_page.h"

namespace fuzz {

inline int LoadInfoItemOnPage(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterInfoItemTypes(ItemTypes());
    return true;
  }();
  (void)registered;
  LoadPageWith({data, size});
  return 0;
}

}  // namespace fuzz
