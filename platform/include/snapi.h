// The broker's header as the system includes it; the registry calls themselves live in regext.h.
#pragma once

#include "regext.h"
