// The time zones the library knows, west to east.
#pragma once

#include <span>

#include "citydb.h"

namespace citydb {

std::span<const CITYDB_TIMEZONE> TimeZones();

}  // namespace citydb
