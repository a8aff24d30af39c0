// The entries of a list box (and of a combo box's list): text, data and, for variable owner
// drawing, each entry's height. Plain data, testable without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace ce::controls {

struct ListItem {
  std::u16string text;
  LONG_PTR data = 0;
  int height = 0;
};

class ListItems {
 public:
  int size() const { return static_cast<int>(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < size(); }
  const ListItem& at(int index) const { return items_[static_cast<std::size_t>(index)]; }
  ListItem& at(int index) { return items_[static_cast<std::size_t>(index)]; }

  // Where a sorted list puts `text`: after the entries that compare equal or lower, ignoring case.
  int SortedPlace(std::u16string_view text) const;
  // Inserts at `index` (-1: the end); the index used, or -1 when `index` is past the end.
  int Insert(int index, ListItem item);
  bool Remove(int index);
  void Clear() { items_.clear(); }
  // The first entry after `after` (-1: from the start), going round, whose text begins with
  // (or, when `exact`, equals) `text`, ignoring case; -1 when none.
  int Find(std::u16string_view text, int after, bool exact) const;

 private:
  std::vector<ListItem> items_;
};

}  // namespace ce::controls
