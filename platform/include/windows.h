// The device API as the system's programs include it: one header for the kernel and the window
// system. Each area has its own header under ce/.
#pragma once

#include "ce/types.h"
#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/sync.h"
#include "ce/gdi.h"
#include "ce/window.h"
