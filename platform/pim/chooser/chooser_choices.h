// The rows of the contact chooser: the contacts by name, or one contact's telephone numbers with
// their kinds.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pim/store/pim_item.h"
#include "pimstore.h"

namespace ce::pim {

struct ContactChoice {
  DWORD oid = 0;
  std::u16string name;  // the contact's "file as" name
  std::u16string row;   // what the row shows
};

struct PropertyChoice {
  CEPROPID id = 0;
  std::u16string value;
  std::u16string row;  // "<kind>: <value>"
};

// The contacts among `items`, by name ignoring case (equal names by OID).
std::vector<ContactChoice> ContactChoices(const std::vector<PimItem>& items);

// The contact's numbers that `required` names (PIMPR_ALL_PHONE: each of them), Mobile, Work and
// Home in that order, each once; numbers the contact does not have are left out.
std::vector<PropertyChoice> PropertyChoices(const PimItem& contact, std::span<const CEPROPID> required);

// Whether the chooser can offer this property.
bool IsChoosableProperty(CEPROPID id);

}  // namespace ce::pim
