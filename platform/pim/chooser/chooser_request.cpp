#include "pim/chooser/chooser_request.h"

#include "pim/chooser/chooser_choices.h"

namespace ce::pim {
namespace {

constexpr DWORD kKnownFlags =
    CCF_RETURNCONTACTNAME | CCF_RETURNPROPERTYVALUE | CCF_CHOOSECONTACTONLY | CCF_CHOOSEPROPERTYONLY;
// More required properties than a contact has numbers is a broken count, not a request.
constexpr UINT kMaxRequired = 16;
// A title longer than this is cut: the task bar shows a line of it at most.
constexpr std::size_t kMaxTitleChars = 259;

}  // namespace

std::optional<ChooserRequest> ReadChooserRequest(const CHOOSECONTACT& record) {
  if (record.cbSize != sizeof(CHOOSECONTACT)) return std::nullopt;
  const DWORD flags = record.dwFlags;
  if (flags & ~kKnownFlags) return std::nullopt;
  const bool contact_step = (flags & CCF_CHOOSECONTACTONLY) != 0;
  if (contact_step == ((flags & CCF_CHOOSEPROPERTYONLY) != 0)) return std::nullopt;
  if (record.hwndOwner && !IsWindow(record.hwndOwner)) return std::nullopt;
  ChooserRequest request;
  request.step = contact_step ? ChooserStep::kContact : ChooserStep::kProperty;
  request.return_name = (flags & CCF_RETURNCONTACTNAME) != 0;
  request.return_value = (flags & CCF_RETURNPROPERTYVALUE) != 0;
  request.owner = record.hwndOwner;
  if (record.lpstrTitle) {
    const std::u16string_view title(record.lpstrTitle);
    request.title = title.substr(0, kMaxTitleChars);
  }
  if (contact_step) return request;
  const UINT count = record.cRequiredProperties;
  if (count == 0 || count > kMaxRequired || !record.rgpropidRequiredProperties) return std::nullopt;
  request.required.assign(record.rgpropidRequiredProperties, record.rgpropidRequiredProperties + count);
  for (const CEPROPID id : request.required)
    if (!IsChoosableProperty(id)) return std::nullopt;
  request.contact = record.oidContactID;
  return request;
}

}  // namespace ce::pim
