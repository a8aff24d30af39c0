/*
 * Builds rows and works out radio groups and sort orders on the row vector alone. Groups are not
 * stored: GroupBounds finds them from the headers at each call, and GroupName, ClearRadioGroup and
 * CheckedRadio build on it. Adding, removing or sorting rows can therefore change which group a
 * row belongs to.
 */
#include "foundation/dialogs/list/list_rows.h"

#include <algorithm>

#include <windows.h>

namespace {

int CompareIgnoringCase(const std::u16string& a, const std::u16string& b) { return _wcsicmp(a.c_str(), b.c_str()); }

// [first, last) of the group that holds the row at `index`.
std::pair<std::size_t, std::size_t> GroupBounds(const LDialogRows& rows, std::size_t index) {
  // Stops at row 0 even without a header, which gives the unnamed group. With headers at rows 0
  // and 3 of six, index 4 gives [3, 6).
  std::size_t first = index;
  while (first > 0 && rows[first]->header.empty()) --first;
  std::size_t last = index + 1;
  while (last < rows.size() && rows[last]->header.empty()) ++last;
  return {first, last};
}

}  // namespace

// Gives value the type that belongs to the kind. Code elsewhere calls std::get by kind and would
// throw on a mismatch.
std::unique_ptr<LDialogRow> LDialogRow::Make(int id, std::u16string label, LDialogRowKind kind, std::u16string header) {
  auto row = std::make_unique<LDialogRow>();
  row->kind = kind;
  row->id = id;
  row->label = std::move(label);
  row->header = std::move(header);
  switch (kind) {
    case kRowChoice: row->value = ChoiceValue{}; break;
    case kRowText:
    case kRowCustomAction: row->value = std::u16string{}; break;
    case kRowPath: row->value = PathValue{}; break;
    case kRowCheck:
    case kRowRadio: row->value = false; break;
    default: break;
  }
  return row;
}

LDialogRow* FindRow(const LDialogRows& rows, int id) {
  for (const auto& row : rows) {
    if (row->id == id) return row.get();
  }
  return nullptr;
}

// The view points into the row's header, so it must not be kept after that row is changed or
// removed.
std::u16string_view GroupName(const LDialogRows& rows, std::size_t index) {
  if (index >= rows.size()) return {};
  return rows[GroupBounds(rows, index).first]->header;
}

void ClearRadioGroup(const LDialogRows& rows, std::size_t index) {
  if (index >= rows.size()) return;
  const auto [first, last] = GroupBounds(rows, index);
  for (std::size_t i = first; i < last; ++i) {
    // Check boxes may stand inside a group and keep their state.
    if (rows[i]->kind == kRowRadio) rows[i]->value = false;
  }
}

int CheckedRadio(const LDialogRows& rows, std::u16string_view group) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LDialogRow& row = *rows[i];
    if (row.kind == kRowRadio && std::get<bool>(row.value) && GroupName(rows, i) == group) return row.id;
  }
  return 0;
}

void SortRowsByLabel(LDialogRows& rows, bool ascending) {
  std::stable_sort(rows.begin(), rows.end(), [ascending](const auto& a, const auto& b) {
    const int order = CompareIgnoringCase(a->label, b->label);
    // Descending order flips the test instead of reversing the result, so equal labels keep their
    // order both ways.
    return ascending ? order < 0 : order > 0;
  });
}

void SortOptionsByText(std::vector<ChoiceOption>& options, bool ascending) {
  std::stable_sort(options.begin(), options.end(), [ascending](const ChoiceOption& a, const ChoiceOption& b) {
    const int order = CompareIgnoringCase(a.text, b.text);
    return ascending ? order < 0 : order > 0;
  });
}
