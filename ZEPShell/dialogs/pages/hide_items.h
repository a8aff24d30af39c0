// HideItems ("Pinned Items"): the theme's pinned items as a checklist; a checked item shows on the
// page, an unchecked one is hidden there. The caller gives the page's hidden list (the decimal
// file numbers of the items it hides) and takes it back after OK, when it names exactly the
// unchecked items in list order: numbers of items that are gone drop out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/items/item_list.h"
#include "engine/serial/serializer.h"
#include "foundation/dialogs/framework/dialog_wnd.h"

class Item;

inline constexpr int kHideItemsTemplate = 148;
inline constexpr int kHideItemsLabel = 1096;
inline constexpr int kHideItemsList = 1108;

// The entry's text: the type's display name, then ": " and a dock's name, or ": " and the item's
// description when it has one.
std::u16string PinnedItemLabel(Item& item);

class HideItems final : public CDialogWnd {
 public:
  // Lists `pinned` (the page manager's pinned items, in their order).
  explicit HideItems(const ItemList& pinned);

  StringList hidden;

 protected:
  void BindControls() override;
  void OnInitDialog() override;
  bool OnOK() override;

 private:
  const ItemList& pinned_;
  // The file number of each entry, in list order.
  std::vector<std::int32_t> fileNumbers_;
  HWND label_ = nullptr;
  HWND list_ = nullptr;
};
