// The multimedia header as the system includes it: sounds and the wave-out volume.
#pragma once

#include "ce/sound.h"
