// The contact item (IContact): its names and telephone numbers; the picture is a property
// (ItemObject::OpenProperty).
#include <new>

#include "pim/model/item_kinds.h"
#include "pim/model/item_object.h"

namespace ce::pim {
namespace {

class ContactItem final : public ItemObject, public IContact {
 public:
  explicit ContactItem(PimItem item) : ItemObject(std::move(item), false) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IContact)
      *object = static_cast<IContact*>(this);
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

  HRESULT get_FileAs(BSTR* name) override { return GetText(&PimItem::file_as, name); }
  HRESULT put_FileAs(BSTR name) override { return PutText(&PimItem::file_as, name); }
  HRESULT get_FirstName(BSTR* name) override { return GetText(&PimItem::first_name, name); }
  HRESULT put_FirstName(BSTR name) override { return PutText(&PimItem::first_name, name); }
  HRESULT get_LastName(BSTR* name) override { return GetText(&PimItem::last_name, name); }
  HRESULT put_LastName(BSTR name) override { return PutText(&PimItem::last_name, name); }
  HRESULT get_MobileTelephoneNumber(BSTR* number) override { return GetText(&PimItem::mobile, number); }
  HRESULT put_MobileTelephoneNumber(BSTR number) override { return PutText(&PimItem::mobile, number); }
  HRESULT get_BusinessTelephoneNumber(BSTR* number) override { return GetText(&PimItem::work, number); }
  HRESULT put_BusinessTelephoneNumber(BSTR number) override { return PutText(&PimItem::work, number); }
  HRESULT get_HomeTelephoneNumber(BSTR* number) override { return GetText(&PimItem::home, number); }
  HRESULT put_HomeTelephoneNumber(BSTR number) override { return PutText(&PimItem::home, number); }
  HRESULT get_Oid(LONG* oid) override { return GetOid(oid); }
  HRESULT Save() override { return SaveItem(); }
  HRESULT Delete() override { return DeleteItem(); }
  HRESULT Display() override { return E_NOTIMPL; }
};

}  // namespace

IItem* NewContactItem(PimItem item) { return new (std::nothrow) ContactItem(std::move(item)); }

}  // namespace ce::pim
