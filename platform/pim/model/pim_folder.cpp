/*
 * Turns the numbers of three default folders into COM objects whose item kind is fixed at creation
 * and steers the later calls. Opening the items builds a new collection on each call. The
 * notification modes live in the logon's shared session, not in the folder, so two folder objects
 * of one logon write to the same mode.
 */
#include "pim/model/pim_folder.h"

#include <new>

#include "pim/events/pim_sessions.h"
#include "pim/model/item_collection.h"

namespace ce::pim {

PimFolder* PimFolder::Create(int folder, std::shared_ptr<PimSession> session) {
  ItemKind kind;
  switch (folder) {
    case olFolderCalendar: kind = ItemKind::kAppointment; break;
    case olFolderTasks: kind = ItemKind::kTask; break;
    case olFolderContacts: kind = ItemKind::kContact; break;
    default: return nullptr;
  }
  // A failed allocation gives null too, just as an unknown number does, so the caller cannot tell
  // the two apart.
  return new (std::nothrow) PimFolder(folder, kind, std::move(session));
}

HRESULT PimFolder::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  // The object has two COM bases, so IUnknown is answered through IFolder; a caller comparing
  // identities gets the same pointer whichever interface it asks from.
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IFolder)
    *object = static_cast<IFolder*>(this);
  else if (riid == IID_IItem)
    *object = static_cast<IItem*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG PimFolder::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT PimFolder::get_Items(IPOutlookItemCollection** items) {
  if (!items) return E_POINTER;
  *items = ItemCollection::Create(kind_);
  return *items ? S_OK : E_OUTOFMEMORY;
}

HRESULT PimFolder::get_DefaultItemType(int* type) {
  if (!type) return E_POINTER;
  *type = static_cast<int>(kind_);
  return S_OK;
}

HRESULT PimFolder::SetProps(ULONG, WORD count, CEPROPVAL* values) {
  if (count > 0 && !values) return E_POINTER;
  // All or nothing: every property is checked before any is taken.
  for (WORD i = 0; i < count; ++i)
    if (values[i].propid != PIMPR_FOLDERNOTIFICATIONS || values[i].val.ulVal > PIMFOLDERNOTIFICATION_ALL ||
        kind_ == ItemKind::kContact)
      return E_INVALIDARG;
  for (WORD i = 0; i < count; ++i)
    (kind_ == ItemKind::kAppointment ? session_->calendar_mode : session_->task_mode) = values[i].val.ulVal;
  // Announced once, after all values are in the session; a property given twice leaves its last
  // value, and an empty call announces nothing.
  if (count > 0) PimSessions::Instance().ModesChanged(*session_);
  return S_OK;
}

HRESULT PimFolder::OpenProperty(CEPROPID, DWORD, IStream** stream) {
  if (stream) *stream = nullptr;
  return E_INVALIDARG;
}

}  // namespace ce::pim
