// The appointment item (IAppointment). An occurrence of a recurring series carries its own Start
// and End and the series' OID.
#include <new>

#include "pim/model/item_kinds.h"
#include "pim/model/item_object.h"

namespace ce::pim {
namespace {

// Maps each property to a PimItem field through ItemObject's typed helpers, which check the
// pointer or value and take the lock. A put_ call changes only this object's copy until Save.
class AppointmentItem final : public KindItem<IAppointment, IID_IAppointment> {
 public:
  AppointmentItem(PimItem item, bool occurrence) : KindItem(std::move(item), occurrence) {}

  HRESULT get_Subject(BSTR* subject) override { return GetText(&PimItem::subject, subject); }
  HRESULT put_Subject(BSTR subject) override { return PutText(&PimItem::subject, subject); }
  HRESULT get_Location(BSTR* location) override { return GetText(&PimItem::location, location); }
  HRESULT put_Location(BSTR location) override { return PutText(&PimItem::location, location); }
  HRESULT get_AllDayEvent(VARIANT_BOOL* all_day) override { return GetFlag(&PimItem::all_day, all_day); }
  HRESULT put_AllDayEvent(VARIANT_BOOL all_day) override { return PutFlag(&PimItem::all_day, all_day); }
  HRESULT get_Start(DATE* start) override { return GetDate(&PimItem::start, start); }
  // Start and End are set one at a time and neither moves the other, so End may be the earlier one
  // for a while; SaveItem is what refuses that order.
  HRESULT put_Start(DATE start) override { return PutDate(&PimItem::start, start); }
  HRESULT get_End(DATE* end) override { return GetDate(&PimItem::end, end); }
  HRESULT put_End(DATE end) override { return PutDate(&PimItem::end, end); }
  // Works from the recurrence rule, which has no helper, and so takes the lock itself. An
  // occurrence also answers true, since it is a copy of its series with other times.
  HRESULT get_IsRecurring(VARIANT_BOOL* recurring) override {
    if (!recurring) return E_POINTER;
    std::lock_guard lock(mutex_);
    *recurring = item_.recurrence.recurring() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_Oid(LONG* oid) override { return GetOid(oid); }
  HRESULT Save() override { return SaveItem(); }
  HRESULT Delete() override { return DeleteItem(); }
  HRESULT Display() override { return ShowItem(); }
};

}  // namespace

// Null when the allocation fails; PimApplication and ItemCollection report that as E_OUTOFMEMORY.
IItem* NewAppointmentItem(PimItem item, bool occurrence) {
  return new (std::nothrow) AppointmentItem(std::move(item), occurrence);
}

}  // namespace ce::pim
