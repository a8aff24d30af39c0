// The object model's Display: the item's program started with the item (display_command.h),
// not waited for.
#pragma once

#include "ce/types.h"
#include "pim/store/pim_item.h"

namespace ce::pim {

// S_OK once the program has started; E_FAIL when it cannot start, or for a contact never saved
// (the contacts program has no editor for a new one).
HRESULT DisplayItem(const PimItem& item);

}  // namespace ce::pim
