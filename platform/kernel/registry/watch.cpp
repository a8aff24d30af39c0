/*
 * Reads what a registry watch looks at and decides whether the new state should notify. A watch on
 * a named value yields that value; one on a key yields a snapshot of its values under REG_NONE.
 * The condition is then applied by the value's type: numbers are masked and compared, text is
 * folded on both sides first.
 */
#include "kernel/registry/watch.h"

#include <cstring>

#include "kernel/registry/name_fold.h"

namespace ce::registry {
namespace {

template <class T>
bool Compare(REG_COMPARISONTYPE comparison, const T& value, const T& target) {
  switch (comparison) {
    case REG_CT_EQUAL: return value == target;
    case REG_CT_NOT_EQUAL: return value != target;
    case REG_CT_GREATER: return value > target;
    case REG_CT_GREATER_OR_EQUAL: return value >= target;
    case REG_CT_LESS: return value < target;
    case REG_CT_LESS_OR_EQUAL: return value <= target;
    default: return false;
  }
}

// A string value's text up to its first NUL, folded for comparison.
std::u16string FoldedText(const std::vector<BYTE>& data) {
  // A stray odd byte is dropped: 5 bytes give 2 characters.
  std::u16string text(data.size() / sizeof(char16_t), u'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
  text.resize(std::u16string_view(text.c_str()).size());
  for (char16_t& c : text) c = FoldChar(c);
  return text;
}

bool TextHolds(const WatchCondition& condition, const std::vector<BYTE>& data) {
  const std::u16string text = FoldedText(data);
  std::u16string target = condition.target_text;
  for (char16_t& c : target) c = FoldChar(c);
  const std::u16string_view view(text);
  switch (condition.comparison) {
    // An empty target is found in every text, so it satisfies all three substring tests.
    case REG_CT_CONTAINS: return view.find(target) != std::u16string_view::npos;
    case REG_CT_STARTS_WITH: return view.starts_with(target);
    case REG_CT_ENDS_WITH: return view.ends_with(target);
    default: return Compare(condition.comparison, text, target);
  }
}

}  // namespace

std::optional<StoredValue> ReadWatched(Store& store, const WatchSpec& spec) {
  if (spec.value_name) return store.ReadValue(spec.root, spec.path, *spec.value_name);
  auto snapshot = store.ReadKeySnapshot(spec.root, spec.path);
  if (!snapshot) return std::nullopt;
  return StoredValue{REG_NONE, std::move(*snapshot)};
}

bool ConditionHolds(const std::optional<WatchCondition>& condition,
                    const std::optional<StoredValue>& value) {
  // Tested before the missing value, so a deletion notifies a watch without a condition but not
  // one with a comparison, REG_CT_NOT_EQUAL included.
  if (!condition || condition->comparison == REG_CT_ANYCHANGE) return true;
  if (!value) return false;
  switch (value->type) {
    case REG_DWORD: {
      if (value->data.size() != sizeof(DWORD)) return false;
      DWORD number = 0;
      std::memcpy(&number, value->data.data(), sizeof(number));
      // Only the value is masked: 0x0105 under mask 0xFF equals target 5, but no value under that
      // mask equals target 0x0105.
      return Compare(condition->comparison, number & condition->mask,
                     condition->target);
    }
    case REG_SZ:
    case REG_EXPAND_SZ:
      return TextHolds(*condition, value->data);
    // The REG_NONE of a key snapshot ends here, so a key watch with a comparison does not notify.
    default:
      return false;
  }
}

}  // namespace ce::registry
