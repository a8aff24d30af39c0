// The platform's error for a failed host call.
#pragma once

#include "ce/types.h"

namespace ce {

DWORD ErrorFromErrno(int error);

// SetLastError(ErrorFromErrno(errno)); returns FALSE for the caller's return statement.
BOOL FailFromErrno();

}  // namespace ce
