// ContactDlg: the speed dial's properties dialog. The contact and its number come from the
// system's contact chooser; the picture and the name from two sub-dialogs on working copies, which
// the item takes on OK only.
#pragma once

#include <cstdint>
#include <string>

#include <windows.h>

#include "engine/items/item_dlg.h"
#include "items/speeddial/contact_text.h"
#include "items/speeddial/image_props.h"

class Contact;

enum ContactDlgRow : int {
  kContactDlgName = 100,
  kContactDlgNumber = 200,
  kContactDlgDisplayPage = 300,
  kContactDlgPicture = 400,
  kContactDlgCustomPicture = 500,
  kContactDlgText = 600,
};

class ContactDlg final : public ItemLDialog {
 public:
  ContactDlg();

  // The rows and copies take the edited item's values; DoModal does it when the dialog starts.
  void FillFromItem();
  void EnableRows();
  // Runs the chooser for a contact, then for one of its numbers; both rows change only when the
  // user picks at both steps.
  void ChooseContactAndNumber();
  // What OK stores: false, and nothing changed, without a contact.
  bool StoreIntoItem();

  std::int32_t contactId = 0;
  std::u16string contactName;
  ContactPictureSettings pictureCopy;
  ContactNameSettings nameCopy;

 protected:
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
  void EditCustomRow(int id, std::u16string& value) override;

 private:
  Contact* Edited() const;

  bool filled_ = false;
};
