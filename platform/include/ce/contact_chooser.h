// The shell's contact chooser: a full-screen list of the device's contacts, or of one contact's
// telephone numbers, from which the user picks one.
#pragma once

#include "ce/com.h"
#include "ce/pim_ids.h"
#include "ce/window.h"

// This record's own layout: callers pass sizeof(CHOOSECONTACT) in cbSize.
struct CHOOSECONTACT {
  UINT cbSize;
  HWND hwndOwner;  // disabled while the chooser is up; may be null
  DWORD dwFlags;   // CCF_*
  LPCWSTR lpstrTitle;  // null: the chooser's own title
  UINT cRequiredProperties;
  const CEPROPID* rgpropidRequiredProperties;
  CEOID oidContactID;        // out of the contact step, into the property step
  BSTR bstrContactName;      // out, with CCF_RETURNCONTACTNAME; the caller frees it
  CEPROPID propidSelected;   // out of the property step
  BSTR bstrPropertyValueSelected;  // out, with CCF_RETURNPROPERTYVALUE; the caller frees it
};
using LPCHOOSECONTACT = CHOOSECONTACT*;

inline constexpr DWORD CCF_RETURNCONTACTNAME = 0x02;
inline constexpr DWORD CCF_RETURNPROPERTYVALUE = 0x04;
// Pick a contact (its OID out in oidContactID).
inline constexpr DWORD CCF_CHOOSECONTACTONLY = 0x08;
// Pick one of the required properties of the contact oidContactID names; the telephone numbers
// (PIMPR_ALL_PHONE or one of them) are the properties offered.
inline constexpr DWORD CCF_CHOOSEPROPERTYONLY = 0x10;

extern "C" {
// S_OK when the user picked: the record's out fields are filled. A cancelled chooser
// (HRESULT_FROM_WIN32(ERROR_CANCELLED)), a contact that is not there or has nothing to pick
// (HRESULT_FROM_WIN32(ERROR_NOT_FOUND)), a record of another size or a request it cannot serve
// (E_INVALIDARG) change nothing in the record; the last three show no window.
HRESULT ChooseContact(LPCHOOSECONTACT record);
}
