// The contact item (IContact): its names and telephone numbers; the picture is a property
// (ItemObject::OpenProperty).
#include <new>

#include "pim/model/item_kinds.h"
#include "pim/model/item_object.h"

namespace ce::pim {
namespace {

// The accessors add no rules of their own: PutText's length limit and its reading of a null string
// as empty hold for each name and number.
class ContactItem final : public KindItem<IContact, IID_IContact> {
 public:
  // Contacts do not recur, so the occurrence flag is false and SaveItem and DeleteItem never
  // refuse on that ground.
  explicit ContactItem(PimItem item) : KindItem(std::move(item), false) {}

  HRESULT get_FileAs(BSTR* name) override { return GetText(&PimItem::file_as, name); }
  // FileAs is a field of its own: setting it leaves the first and last name alone, and setting
  // those does not rebuild it in this object.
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
  // Fails for a contact whose OID is still 0, because DisplayItem has no way to open a new one.
  HRESULT Display() override { return ShowItem(); }
};

}  // namespace

// Null when the allocation fails, which MakeItemProperties and MakeItemObject pass on to their
// callers.
IItem* NewContactItem(PimItem item) { return new (std::nothrow) ContactItem(std::move(item)); }

}  // namespace ce::pim
