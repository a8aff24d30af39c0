// What a contact chooser record asks for, read and checked before anything is shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aygshell.h"

namespace ce::pim {

enum class ChooserStep { kContact, kProperty };

struct ChooserRequest {
  ChooserStep step = ChooserStep::kContact;
  bool return_name = false;
  bool return_value = false;
  HWND owner = nullptr;
  std::u16string title;  // empty: the chooser's own
  CEOID contact = 0;     // the property step's contact
  std::vector<CEPROPID> required;
};

// Nothing for a record the chooser cannot serve: a size other than its own, flags other than
// the known ones or with both or neither step, an owner that is no window, a property step with no
// required property, an unknown one or none to read them from.
std::optional<ChooserRequest> ReadChooserRequest(const CHOOSECONTACT& record);

}  // namespace ce::pim
