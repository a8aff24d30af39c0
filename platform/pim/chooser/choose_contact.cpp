// ChooseContact: reads the request, finds what there is to pick in the PIM store, runs the
// chooser's window and fills the record only once the user has picked.
#include <optional>

#include "aygshell.h"
#include "pim/chooser/chooser_choices.h"
#include "pim/chooser/chooser_dialog.h"
#include "pim/chooser/chooser_request.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {
namespace {

constexpr char16_t kContactTitle[] = u"Choose a Contact";

const HRESULT kCancelled = HRESULT_FROM_WIN32(ERROR_CANCELLED);
const HRESULT kNothingToChoose = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// What the user picked, ready to go into the record.
struct Pick {
  CEOID contact = 0;
  std::optional<std::u16string> name;
  CEPROPID property = 0;
  std::optional<std::u16string> value;
};

// Called only when no row was chosen: giving up and a window that failed get different codes, so
// the caller can tell them apart.
HRESULT Outcome(const ChooserResult& result) {
  return result.outcome == ChooserOutcome::kCancelled ? kCancelled : E_FAIL;
}

HRESULT ChooseFromContacts(const ChooserRequest& request, Pick& pick) {
  // The contacts are loaded in full first, and the dialog runs after the store callback has
  // returned.
  const auto contacts = WithPimStore([](PimDatabase& db) { return db.LoadKind(ItemKind::kContact); });
  // No result means the store could not be read, which is a different error from a store without
  // contacts.
  if (!contacts) return E_FAIL;
  const auto choices = ContactChoices(*contacts);
  if (choices.empty()) return kNothingToChoose;
  std::vector<std::u16string> rows;
  // Rows are added in the order of `choices`, so the row number the dialog returns is also the
  // index into `choices`. Sorting or filtering one without the other would return the wrong
  // contact.
  for (const ContactChoice& choice : choices) rows.push_back(choice.row);
  const auto result = RunChooserDialog(request.owner, request.title.empty() ? kContactTitle : request.title, rows);
  if (result.outcome != ChooserOutcome::kChosen) return Outcome(result);
  const ContactChoice& chosen = choices[static_cast<std::size_t>(result.row)];
  pick.contact = chosen.oid;
  // This is the stored name, not the row text: a contact shown as "(No name)" gives back an empty
  // name.
  if (request.return_name) pick.name = chosen.name;
  return S_OK;
}

HRESULT ChooseFromProperties(const ChooserRequest& request, Pick& pick) {
  // The OID alone tells the kind, so an appointment's or task's OID is turned down before the
  // store is asked.
  if (KindOfOid(request.contact) != ItemKind::kContact) return kNothingToChoose;
  const auto contact = WithPimStore([&](PimDatabase& db) { return db.Load(request.contact); });
  if (!contact) return E_FAIL;
  // The outer optional is empty when the store failed, the inner one when no item has this OID.
  // The kind of the loaded item is checked as well.
  if (!*contact || (*contact)->kind != ItemKind::kContact) return kNothingToChoose;
  const auto choices = PropertyChoices(**contact, request.required);
  if (choices.empty()) return kNothingToChoose;
  std::vector<std::u16string> rows;
  for (const PropertyChoice& choice : choices) rows.push_back(choice.row);
  // Refers into `contact`, which must therefore outlive the dialog and the copy into `pick`.
  const std::u16string& name = (*contact)->file_as;
  const auto result = RunChooserDialog(request.owner, request.title.empty() ? name : request.title, rows);
  if (result.outcome != ChooserOutcome::kChosen) return Outcome(result);
  const PropertyChoice& chosen = choices[static_cast<std::size_t>(result.row)];
  pick.contact = request.contact;
  if (request.return_name) pick.name = name;
  pick.property = chosen.id;
  if (request.return_value) pick.value = chosen.value;
  return S_OK;
}

// Has three results: a null BSTR when there is no text to return, nullopt when the allocation
// failed, and otherwise a new string that the caller owns. Fill relies on the difference between
// the first two.
std::optional<BSTR> Allocated(const std::optional<std::u16string>& text) {
  if (!text) return nullptr;
  BSTR copy = SysAllocStringLen(text->data(), static_cast<UINT>(text->size()));
  if (!copy) return std::nullopt;
  return copy;
}

// Every string is made before the record changes, so a failure leaves it as it was.
HRESULT Fill(CHOOSECONTACT& record, const ChooserRequest& request, const Pick& pick) {
  const auto name = Allocated(pick.name);
  const auto value = Allocated(pick.value);
  if (!name || !value) {
    // One of the two may have been made before the other failed. SysFreeString takes null, so both
    // can go through it.
    SysFreeString(name.value_or(nullptr));
    SysFreeString(value.value_or(nullptr));
    return E_OUTOFMEMORY;
  }
  record.oidContactID = pick.contact;
  // The record takes over the string. A field that was not asked for keeps what the caller had in
  // it.
  if (pick.name) record.bstrContactName = *name;
  // When only a contact is picked there is no property, and the caller's value stays.
  if (request.step == ChooserStep::kProperty) record.propidSelected = pick.property;
  if (pick.value) record.bstrPropertyValueSelected = *value;
  return S_OK;
}

}  // namespace
}  // namespace ce::pim

extern "C" HRESULT ChooseContact(LPCHOOSECONTACT record) {
  using namespace ce::pim;
  if (!record) return E_INVALIDARG;
  const auto request = ReadChooserRequest(*record);
  if (!request) return E_INVALIDARG;
  Pick pick;
  const HRESULT chosen = request->step == ChooserStep::kContact ? ChooseFromContacts(*request, pick)
                                                                : ChooseFromProperties(*request, pick);
  // Cancelling and finding nothing are failure codes too, so Fill runs only after a real pick.
  if (FAILED(chosen)) return chosen;
  return Fill(*record, *request, pick);
}
