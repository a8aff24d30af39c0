// The state and notifications broker's registry calls: typed reads of one value and callbacks when
// a value changes, from whichever process of the device changed it.
#pragma once

#include "ce/registry_broker.h"
