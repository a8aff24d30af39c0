// The power manager's header as the system includes it.
#pragma once

#include "ce/power_manager.h"
