// What the object model's three item kinds share: the item's own copy of its fields (put_ changes
// it, Save writes it), its properties (IItem), and the calls each kind forwards here. Every call
// holds the object's lock, so an item may be used from any thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "pimstore.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

class ItemObject : public IItem {
 public:
  // IItem: an item has no settable property; a contact's picture opens for reading.
  HRESULT SetProps(ULONG flags, WORD count, CEPROPVAL* values) override;
  HRESULT OpenProperty(CEPROPID id, DWORD mode, IStream** stream) override;

 protected:
  // `occurrence`: one occurrence of a recurring series, which cannot be saved or deleted alone.
  ItemObject(PimItem item, bool occurrence) : item_(std::move(item)), occurrence_(occurrence) {}
  virtual ~ItemObject() = default;

  ULONG AddReference() { return ++references_; }
  ULONG ReleaseReference() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetText(std::u16string PimItem::*field, BSTR* out);
  HRESULT PutText(std::u16string PimItem::*field, BSTR value);
  HRESULT GetDate(double PimItem::*field, DATE* out);
  HRESULT PutDate(double PimItem::*field, DATE value);
  HRESULT GetFlag(bool PimItem::*field, VARIANT_BOOL* out);
  HRESULT PutFlag(bool PimItem::*field, VARIANT_BOOL value);
  HRESULT GetOid(LONG* oid);
  HRESULT SaveItem();
  HRESULT DeleteItem();
  // Starts the item's program with it (item_display.h).
  HRESULT ShowItem();

  std::mutex mutex_;
  PimItem item_;
  const bool occurrence_;

 private:
  std::atomic<ULONG> references_{1};
};

// An item kind's object: answers for its kind's interface (also as IUnknown and IDispatch) and
// for its properties.
template <class Kind, const IID& kKindIid>
class KindItem : public ItemObject, public Kind {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kKindIid)
      *object = static_cast<Kind*>(this);
    else if (riid == IID_IItem)
      *object = static_cast<IItem*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddReference();
    return S_OK;
  }
  ULONG AddRef() override { return AddReference(); }
  ULONG Release() override { return ReleaseReference(); }

 protected:
  using ItemObject::ItemObject;
};

// A new object of the item's kind with one reference, as its IDispatch or its IItem.
IDispatch* MakeItemObject(PimItem item, bool occurrence = false);
IItem* MakeItemProperties(PimItem item);

}  // namespace ce::pim
