/*
 * Turns PIM items into chooser rows, each choice pairing the text shown with the id and value
 * handed back when it is picked. One table of number kinds decides which properties can be
 * offered, their labels and their order.
 */
#include "pim/chooser/chooser_choices.h"

#include <algorithm>
#include <array>

#include "ce/text.h"

namespace ce::pim {
namespace {

struct NumberKind {
  CEPROPID id;
  // A pointer to member, so one loop can read each kind's number from any contact.
  std::u16string PimItem::*field;
  const char16_t* label;
};

constexpr std::array kNumbers = {
    NumberKind{PIMPR_MOBILE_TELEPHONE_NUMBER, &PimItem::mobile, u"Mobile"},
    NumberKind{PIMPR_BUSINESS_TELEPHONE_NUMBER, &PimItem::work, u"Work"},
    NumberKind{PIMPR_HOME_TELEPHONE_NUMBER, &PimItem::home, u"Home"},
};

constexpr char16_t kNoName[] = u"(No name)";

bool Wanted(CEPROPID id, std::span<const CEPROPID> required) {
  return std::ranges::any_of(required, [&](CEPROPID r) { return r == id || r == PIMPR_ALL_PHONE; });
}

}  // namespace

std::vector<ContactChoice> ContactChoices(const std::vector<PimItem>& items) {
  std::vector<ContactChoice> choices;
  for (const PimItem& item : items) {
    if (item.kind != ItemKind::kContact) continue;
    // Only the row gets the placeholder; `name` stays empty, so unnamed contacts sort first.
    choices.push_back({item.oid, item.file_as, item.file_as.empty() ? std::u16string(kNoName) : item.file_as});
  }
  std::ranges::sort(choices, [](const ContactChoice& a, const ContactChoice& b) {
    // "bob" and "Bob" compare equal, so the lower OID goes first and the order is the same each
    // time.
    const int order = _wcsicmp(a.name.c_str(), b.name.c_str());
    return order != 0 ? order < 0 : a.oid < b.oid;
  });
  return choices;
}

std::vector<PropertyChoice> PropertyChoices(const PimItem& contact, std::span<const CEPROPID> required) {
  std::vector<PropertyChoice> choices;
  if (contact.kind != ItemKind::kContact) return choices;
  // Going through the table rather than `required` keeps the order fixed and lists a number once
  // even when it is asked for twice.
  for (const NumberKind& number : kNumbers) {
    const std::u16string& value = contact.*number.field;
    if (value.empty() || !Wanted(number.id, required)) continue;
    choices.push_back({number.id, value, std::u16string(number.label) + u": " + value});
  }
  return choices;
}

bool IsChoosableProperty(CEPROPID id) {
  return id == PIMPR_ALL_PHONE || std::ranges::any_of(kNumbers, [&](const NumberKind& n) { return n.id == id; });
}

}  // namespace ce::pim
