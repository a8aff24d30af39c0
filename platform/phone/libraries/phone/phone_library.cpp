// "phone.dll", the phone library programs load by name: its make-call entry is also exported by
// the ordinal the system looks it up with.
#include <string_view>

#include "call_screen.h"
#include "ce/errors.h"
#include "ce/module.h"
#include "ce/phone.h"

namespace {

constexpr CeOrdinalExport kExports[] = {{kPhoneMakeCallOrdinal, "PhoneMakeCall"}};

}  // namespace

extern "C" const CeOrdinalTable CeOrdinalExports = CeMakeOrdinalTable(kExports);

extern "C" LONG PhoneMakeCall(PHONEMAKECALLINFO* info) {
  if (!info || info->cbSize != sizeof(PHONEMAKECALLINFO) || !info->pszDestAddress || !*info->pszDestAddress)
    return static_cast<LONG>(ERROR_INVALID_PARAMETER);
  return static_cast<LONG>(ce::phone::StartCall(std::u16string_view(info->pszDestAddress)));
}
