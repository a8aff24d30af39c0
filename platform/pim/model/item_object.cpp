/*
 * Holds the work behind the item classes: checked access to the fields of the object's own
 * PimItem, and saving, deleting and showing it. The field helpers take a pointer to member, so one
 * function serves all fields of a type. Reads and edits stay within the copy; SaveItem, DeleteItem
 * and OpenProperty go to the store, and an OID of 0 marks an item that is not there yet. The two
 * factories at the end choose the class by kind.
 */
#include "pim/model/item_object.h"

#include "ce/files.h"
#include "imaging/memory_stream.h"
#include "pim/model/item_display.h"
#include "pim/model/item_kinds.h"
#include "pim/store/process_pim_store.h"

namespace ce::pim {

HRESULT ItemObject::SetProps(ULONG, WORD, CEPROPVAL*) { return E_INVALIDARG; }

HRESULT ItemObject::OpenProperty(CEPROPID id, DWORD mode, IStream** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  if (id != PIMPR_PICTURE || mode != GENERIC_READ) return E_INVALIDARG;
  // The kind and OID are read under the lock, which is then released so that loading the picture
  // does not hold up other calls on the item.
  DWORD oid = 0;
  {
    std::lock_guard lock(mutex_);
    if (item_.kind != ItemKind::kContact) return E_INVALIDARG;
    oid = item_.oid;
  }
  if (oid == 0) return E_FAIL;
  const auto picture = WithPimStore([&](PimDatabase& db) { return db.LoadPicture(oid); });
  // The outer optional is empty when the store could not be used, the inner one when it gave no
  // picture.
  if (!picture || !*picture) return E_FAIL;
  *stream = CreateMemoryStream(**picture);
  return *stream ? S_OK : E_OUTOFMEMORY;
}

// An empty field still yields an allocated, empty BSTR, so null means out of memory. The caller
// frees the string.
HRESULT ItemObject::GetText(std::u16string PimItem::*field, BSTR* out) {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  const std::u16string& text = item_.*field;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ItemObject::PutText(std::u16string PimItem::*field, BSTR value) {
  // A null BSTR clears the field. The copy ends at the first null character, whatever length the
  // BSTR records, and the limit is checked on that copy before the item is touched.
  std::u16string text = value ? std::u16string(value) : std::u16string();
  if (text.size() > kMaxTextChars) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  item_.*field = std::move(text);
  return S_OK;
}

HRESULT ItemObject::GetDate(double PimItem::*field, DATE* out) {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  *out = item_.*field;
  return S_OK;
}

HRESULT ItemObject::PutDate(double PimItem::*field, DATE value) {
  if (!IsStorableDate(value)) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  item_.*field = value;
  return S_OK;
}

HRESULT ItemObject::GetFlag(bool PimItem::*field, VARIANT_BOOL* out) {
  if (!out) return E_POINTER;
  std::lock_guard lock(mutex_);
  *out = item_.*field ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// Any nonzero value counts as true, and GetFlag gives it back as VARIANT_TRUE.
HRESULT ItemObject::PutFlag(bool PimItem::*field, VARIANT_BOOL value) {
  std::lock_guard lock(mutex_);
  item_.*field = value != VARIANT_FALSE;
  return S_OK;
}

HRESULT ItemObject::GetOid(LONG* oid) {
  if (!oid) return E_POINTER;
  std::lock_guard lock(mutex_);
  *oid = static_cast<LONG>(item_.oid);
  return S_OK;
}

HRESULT ItemObject::SaveItem() {
  std::lock_guard lock(mutex_);
  // An occurrence stands for its series; saving it alone would rewrite the whole series.
  if (occurrence_) return E_FAIL;
  // Equal times are allowed, so an appointment may have no length.
  if (item_.kind == ItemKind::kAppointment && item_.end < item_.start) return E_INVALIDARG;
  // A reference, so Insert and Update work on the object's own item and not on a copy. The lock
  // stays held throughout, which keeps other threads from changing fields during the write.
  PimItem& item = item_;
  const auto saved = WithPimStore([&](PimDatabase& db) {
    return item.oid == 0 ? db.Insert(item) != 0 : db.Update(item);
  });
  return saved && *saved ? S_OK : E_FAIL;
}

// Removes the stored item only; the object and its fields remain usable for reading until its last
// reference goes.
HRESULT ItemObject::DeleteItem() {
  std::lock_guard lock(mutex_);
  if (occurrence_ || item_.oid == 0) return E_FAIL;
  const DWORD oid = item_.oid;
  const auto deleted = WithPimStore([&](PimDatabase& db) { return db.Delete(oid); });
  return deleted && *deleted ? S_OK : E_FAIL;
}

// Starting a program can take time, so it works from a copy with the lock released.
HRESULT ItemObject::ShowItem() {
  PimItem item;
  {
    std::lock_guard lock(mutex_);
    item = item_;
  }
  return DisplayItem(item);
}

IItem* MakeItemProperties(PimItem item) {
  switch (item.kind) {
    case ItemKind::kAppointment: return NewAppointmentItem(std::move(item), false);
    case ItemKind::kTask: return NewTaskItem(std::move(item));
    case ItemKind::kContact: return NewContactItem(std::move(item));
  }
  return nullptr;
}

// Only appointments can be occurrences, so for the other kinds the flag is dropped. QueryInterface
// adds a second reference and Release gives up the first, which leaves the caller with exactly
// one.
IDispatch* MakeItemObject(PimItem item, bool occurrence) {
  IItem* properties = item.kind == ItemKind::kAppointment ? NewAppointmentItem(std::move(item), occurrence)
                                                          : MakeItemProperties(std::move(item));
  if (!properties) return nullptr;
  IDispatch* dispatch = nullptr;
  properties->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  properties->Release();
  return dispatch;
}

}  // namespace ce::pim
