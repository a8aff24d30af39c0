/*
 * Keeps list entries in a vector and finds, places and removes them by index. Indexes are checked
 * in Insert, Remove and Find, while at() trusts its caller. Sorting is not enforced: SortedPlace
 * proposes an index and the caller passes it to Insert.
 */
#include "controls/listbox/list_items.h"

#include <algorithm>

namespace ce::controls {
namespace {

// Orders by lower-cased characters one at a time; when one text begins with the other, the shorter
// comes first, so "ab" sorts before "ABC".
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = towlower(a[i]);
    const char16_t y = towlower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// The binary search relies on entries already being in this order. Equal texts keep their order of
// arrival, because the place found is after them.
int ListItems::SortedPlace(std::u16string_view text) const {
  const auto it = std::upper_bound(items_.begin(), items_.end(), text, [](std::u16string_view t, const ListItem& item) {
    return CompareNoCase(t, item.text) < 0;
  });
  return static_cast<int>(it - items_.begin());
}

int ListItems::Insert(int index, ListItem item) {
  if (index == -1) index = size();
  if (index < 0 || index > size()) return -1;
  items_.insert(items_.begin() + index, std::move(item));
  return index;
}

bool ListItems::Remove(int index) {
  if (!Valid(index)) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int ListItems::Find(std::u16string_view text, int after, bool exact) const {
  const int count = size();
  if (count == 0) return -1;
  // An index that is not valid, -1 included, starts the search at the first entry.
  const int start = Valid(after) ? after + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    const std::u16string_view candidate = at(index).text;
    const std::u16string_view part = exact ? candidate : candidate.substr(0, std::min(candidate.size(), text.size()));
    // The length test rejects entries shorter than the prefix. An empty prefix matches the first
    // entry looked at.
    if ((exact || part.size() == text.size()) && CompareNoCase(part, text) == 0) return index;
  }
  return -1;
}

}  // namespace ce::controls
