/*
 * Fills the dialog's rows and two working copies from the item once, lets the user change them,
 * and writes them all back in one go on OK. The contact id, the picture copy and the name copy
 * live in members beside the rows, because the rows hold just text and checks. FillFromItem has to
 * run before StoreIntoItem, otherwise the item would receive the members' defaults. StoreIntoItem
 * ends with the item's Rebuild, which works from the fields just written.
 */
#include "items/speeddial/contact_dlg.h"

#include "ce/contact_chooser.h"
#include "engine/items/contact_card.h"
#include "items/speeddial/contact.h"

namespace {

// The property the number step asks for: any of the contact's telephone numbers.
constexpr CEPROPID kAnyPhoneNumber = 0x1806001F;

// Frees the chooser's strings however the call ends.
struct ChosenStrings {
  // A reference, since the chooser fills the strings in after this guard is made. SysFreeString
  // accepts null, so leaving after a failed first step is fine too.
  CHOOSECONTACT& record;
  ~ChosenStrings() {
    SysFreeString(record.bstrContactName);
    SysFreeString(record.bstrPropertyValueSelected);
    record.bstrContactName = nullptr;
    record.bstrPropertyValueSelected = nullptr;
  }
};

// Copies the text, so the result outlives the chooser's string; a null string gives an empty one.
std::u16string Text(BSTR text) { return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string(); }

}  // namespace

ContactDlg::ContactDlg() : ItemLDialog(u"Speed Dial") {
  AddRow(kContactDlgName, u"Contact Name", kRowCustomAction);
  AddRow(kContactDlgNumber, u"Phone Number", kRowCustomAction);
  AddRow(kContactDlgDisplayPage, u"Display Contact Page", kRowCheck);
  AddRow(kContactDlgPicture, u"Display Contact Picture", kRowCheck);
  AddRow(kContactDlgCustomPicture, u"Custom Picture", kRowButton);
  AddRow(kContactDlgText, u"Text", kRowButton);
}

Contact* ContactDlg::Edited() const { return dynamic_cast<Contact*>(item); }

void ContactDlg::FillFromItem() {
  Contact* contact = Edited();
  // A second call is ignored: the dialog's start would otherwise overwrite rows set after an
  // earlier call.
  if (!contact || filled_) return;
  filled_ = true;
  contactId = contact->contactId;
  if (contactId != 0) contactName = ContactDisplayName(contactId);
  pictureCopy = {contact->picturePath, contact->customSize, contact->width, contact->height};
  nameCopy.showName = contact->showName;
  nameCopy.name = contact->name;
  nameCopy.position = contact->namePosition;
  nameCopy.font = contact->font;
  SetText(kContactDlgName, contactName);
  SetText(kContactDlgNumber, contact->phoneNumber);
  // The row is the opposite of the item's flag: dial true shows as unchecked. StoreIntoItem
  // inverts it back.
  SetCheck(kContactDlgDisplayPage, !contact->dial);
  SetCheck(kContactDlgPicture, contact->contactPicture);
  EnableRows();
}

void ContactDlg::EnableRows() { EnableRow(kContactDlgCustomPicture, !GetCheck(kContactDlgPicture)); }

void ContactDlg::ChooseContactAndNumber() {
  CHOOSECONTACT request{};
  request.cbSize = sizeof request;
  request.hwndOwner = hwnd;
  request.dwFlags = CCF_CHOOSECONTACTONLY | CCF_RETURNCONTACTNAME;
  const ChosenStrings strings{request};
  if (FAILED(ChooseContact(&request))) return;
  // The same record goes into the second call, so the contact picked in the first step is the one
  // whose numbers are offered.
  request.dwFlags = CCF_CHOOSEPROPERTYONLY | CCF_RETURNPROPERTYVALUE;
  request.cRequiredProperties = 1;
  request.rgpropidRequiredProperties = &kAnyPhoneNumber;
  if (FAILED(ChooseContact(&request))) return;
  // Both steps have succeeded by here; an earlier return leaves the members and rows as they were.
  contactId = static_cast<std::int32_t>(request.oidContactID);
  contactName = Text(request.bstrContactName);
  SetText(kContactDlgName, contactName);
  SetText(kContactDlgNumber, Text(request.bstrPropertyValueSelected));
  if (list) InvalidateRect(list, nullptr, FALSE);
}

void ContactDlg::EditCustomRow(int id, std::u16string&) {
  if (id == kContactDlgName) ChooseContactAndNumber();
}

void ContactDlg::OnInitDialog() {
  FillFromItem();
  LDialog::OnInitDialog();
}

void ContactDlg::OnCommand(WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case kContactDlgCustomPicture: {
      // The sub-dialog writes to the copy, so its result needs no check and cancelling this dialog
      // drops the change.
      ImageProps dialog(pictureCopy);
      dialog.DoModal(hwnd);
      break;
    }
    case kContactDlgText: {
      ContactText dialog(nameCopy);
      dialog.DoModal(hwnd);
      break;
    }
    default:
      EnableRows();
      if (list) InvalidateRect(list, nullptr, FALSE);
      break;
  }
}

bool ContactDlg::StoreIntoItem() {
  Contact* contact = Edited();
  // Id 0 stands for no contact. The test comes before the first write, so a refusal leaves the
  // item whole.
  if (!contact || contactId == 0) return false;
  contact->contactId = contactId;
  contact->phoneNumber = GetText(kContactDlgNumber);
  contact->contactPicture = GetCheck(kContactDlgPicture);
  contact->dial = !GetCheck(kContactDlgDisplayPage);
  contact->picturePath = pictureCopy.path;
  contact->customSize = pictureCopy.customSize;
  contact->width = pictureCopy.width;
  contact->height = pictureCopy.height;
  contact->showName = nameCopy.showName;
  contact->font = nameCopy.font;
  contact->name = nameCopy.name;
  contact->namePosition = nameCopy.position;
  contact->Rebuild();
  return true;
}

bool ContactDlg::OnOK() { return StoreIntoItem(); }
