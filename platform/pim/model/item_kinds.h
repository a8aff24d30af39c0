// The object model's item classes, made through these; each returns its object with one
// reference, through its properties interface.
#pragma once

#include "pimstore.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

IItem* NewAppointmentItem(PimItem item, bool occurrence);
IItem* NewTaskItem(PimItem item);
IItem* NewContactItem(PimItem item);

}  // namespace ce::pim
