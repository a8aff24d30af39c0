// The device API as the system's programs include it: one header for the kernel and the window
// system. Each area has its own header under ce/.
#pragma once

#include "ce/types.h"
#include "ce/errors.h"
#include "ce/handle.h"
#include "ce/text.h"
#include "ce/files.h"
#include "ce/time.h"
#include "ce/sync.h"
#include "ce/registry.h"
#include "ce/process.h"
#include "ce/module.h"
#include "ce/memory_status.h"
#include "ce/power.h"
#include "ce/gdi.h"
#include "ce/sound.h"
#include "ce/resources.h"
#include "ce/dialog.h"
#include "ce/controls.h"
#include "ce/services.h"
#include "ce/window.h"
#include "ce/display_kit.h"
