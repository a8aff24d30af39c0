// The LED driver's header as the system includes it (the vibrator is one of the LEDs).
#pragma once

#include "ce/nled.h"
