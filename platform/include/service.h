// The services manager's header as the system includes it.
#pragma once

#include "ce/services.h"
