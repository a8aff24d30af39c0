// The CAB installer's setup library interface as a setup library includes it.
#pragma once

#include "ce/cab_setup.h"
