// Reading Pocket Outlook items into the layer's records.
#pragma once

#include <cstdint>
#include <string>

#include <pimstore.h>

#include "foundation/handles/com_ref.h"
#include "info/pim/pim_records.h"

// The text of a BSTR, which is freed.
std::u16string TakeText(BSTR text);

// The item of `oid` through the interface `iid`; empty when the lookup or the query fails.
template <class T>
ComRef<T> LookUpPimItem(IPOutlookApp2& application, std::int32_t oid, REFIID iid) {
  ComRef<IDispatch> item;
  ComRef<T> typed;
  if (FAILED(application.GetItemFromOid(oid, item.out())) || !item) return typed;
  if (FAILED(item->QueryInterface(iid, typed.out_void()))) typed.reset();
  return typed;
}

// Every field, with "[No subject]" for no subject and now for a time that cannot be read.
AppointmentRecord ReadAppointment(IPOutlookApp2& application, IAppointment& item);
// False for a completed task; "[No Subject]" for no subject, 0 for dates it has not.
bool ReadTask(ITask& item, TaskRecord& record);
bool IsRecurring(IAppointment& item);
