// The wait cursor for a scope; the previous cursor comes back when it ends.
#pragma once

#include "foundation/system/wait_cursor.h"

namespace zepskins {

using foundation::WaitCursor;

}  // namespace zepskins
