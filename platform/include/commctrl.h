// The common controls as the system's programs include them.
#pragma once

#include "windows.h"
#include "ce/trackbar.h"
#include "ce/commctrl_views.h"
